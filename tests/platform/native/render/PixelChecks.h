#pragma once
// Colour checks for frames and textures read back from the GL device, where filtering and rounding
// move values a little.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/math/Color.h"

namespace render_tests {

// Red, green and blue each within `tolerance`; alpha is left out.
inline bool Near(bt::Color32 a, bt::Color32 b, int tolerance = 6) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

inline std::string Text(bt::Color32 c) {
    char text[24];
    std::snprintf(text, sizeof text, "(%d, %d, %d)", c.r, c.g, c.b);
    return text;
}

}  // namespace render_tests
