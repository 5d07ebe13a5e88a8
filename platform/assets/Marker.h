#pragma once
// A marker attached to a type, a field or an enum value; its value is whatever the marker's owner
// stores (for the game's attributes: the attribute object itself, under its short class name).
#include <any>
#include <string>
#include <string_view>
#include <vector>

namespace bt {

struct Marker {
    std::string name;
    std::any value;
};

inline const Marker* FindMarker(const std::vector<Marker>& markers, std::string_view name) {
    for (const Marker& m : markers)
        if (m.name == name) return &m;
    return nullptr;
}

}  // namespace bt
