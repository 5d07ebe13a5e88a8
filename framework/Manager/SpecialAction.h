#pragma once
// The debug actions that keys can fire, each registered by the part of the game it concerns.
#include <array>
#include <string>
#include <string_view>
#include <utility>

enum class SpecialAction : int {
    None = 0,  // what a key without an entry looks up to
    GetMoney = 1,
    TimeScaleZero = 2,
    TimeScaleOne = 3,
    AddAsphalt = 4,
    ReGenerateDigArea = 5,
    EasyRoad = 6,
    GlobalCamera = 7
};

// Declaration order; the action log and the type registry both read names from here.
inline constexpr std::array<std::pair<std::string_view, SpecialAction>, 8> SpecialActionNames{{
    {"None", SpecialAction::None},
    {"GetMoney", SpecialAction::GetMoney},
    {"TimeScaleZero", SpecialAction::TimeScaleZero},
    {"TimeScaleOne", SpecialAction::TimeScaleOne},
    {"AddAsphalt", SpecialAction::AddAsphalt},
    {"ReGenerateDigArea", SpecialAction::ReGenerateDigArea},
    {"EasyRoad", SpecialAction::EasyRoad},
    {"GlobalCamera", SpecialAction::GlobalCamera},
}};

// An undeclared value is shown as its number.
inline std::string SpecialActionName(SpecialAction action) {
    for (const auto& [name, value] : SpecialActionNames)
        if (value == action) return std::string(name);
    return std::to_string(static_cast<int>(action));
}
