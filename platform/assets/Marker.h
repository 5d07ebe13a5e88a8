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

// A field that data must fill: templates leaving it empty (no reference, an empty list or an empty
// entry) are reported with file, object path and field; the object stays and its component is left
// to stand idle.
inline constexpr std::string_view RequiredMarkerName = "Required";
inline Marker Required() { return {std::string(RequiredMarkerName), {}}; }

inline const Marker* FindMarker(const std::vector<Marker>& markers, std::string_view name) {
    for (const Marker& m : markers)
        if (m.name == name) return &m;
    return nullptr;
}

}  // namespace bt
