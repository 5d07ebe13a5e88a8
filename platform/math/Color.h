#pragma once
// Linear RGBA colour in [0, 1] floats, and its 8-bit form.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/math/Math.h"

namespace bt {

struct Color32;

struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 1;

    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    // Not pure yellow: the game's markup colour is FFEB04.
    static constexpr Color Yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
    static constexpr Color Cyan() { return {0, 1, 1, 1}; }
    static constexpr Color Magenta() { return {1, 0, 1, 1}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    // All four channels, t clamped.
    static constexpr Color Lerp(const Color& x, const Color& y, float t) {
        const float s = Math::Clamp01(t);
        return {x.r + (y.r - x.r) * s, x.g + (y.g - x.g) * s, x.b + (y.b - x.b) * s, x.a + (y.a - x.a) * s};
    }

    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    friend constexpr Color operator*(float s, const Color& c) { return c * s; }
    friend constexpr bool operator==(const Color&, const Color&) = default;

    // Six upper-case hex digits, each channel clamped to [0, 1] and scaled to 0-255 with halves to
    // even; alpha is left out. Yellow() gives "FFEB04".
    std::string ToHexRGB() const;
    // Accepts "RRGGBB" or "RRGGBBAA" in either case, with or without a leading '#'. On bad text it
    // returns false and leaves out untouched; the caller knows where the text came from and reports it.
    static bool FromHex(std::string_view text, Color& out);

    Color32 ToColor32() const;
};

// A default Color32 is opaque black, like a default Color.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    friend constexpr bool operator==(const Color32&, const Color32&) = default;
};

inline bool ApproxEqual(const Color& x, const Color& y, float eps = 1e-4f) {
    return std::abs(x.r - y.r) <= eps && std::abs(x.g - y.g) <= eps && std::abs(x.b - y.b) <= eps &&
           std::abs(x.a - y.a) <= eps;
}

}  // namespace bt
