#pragma once
// What a road is paved with. The number is what is stored and what indexes the road's materials.
#include <array>
#include <string_view>
#include <utility>

enum class RoadType : int { SandRoad = 0, AsphaltRoad = 1 };

// Declaration order; the type registry and reports read names from here.
inline constexpr std::array<std::pair<std::string_view, RoadType>, 2> RoadTypeNames{{
    {"SandRoad", RoadType::SandRoad},
    {"AsphaltRoad", RoadType::AsphaltRoad},
}};
