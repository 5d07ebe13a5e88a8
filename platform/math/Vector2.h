/*
 * Does inline arithmetic on pairs of floats, taking operands by value and returning new vectors;
 * of the operators, just the compound assignments and the mutable index change one in place.
 * Lengths start from SqrMagnitude, on which Magnitude, Normalized and Distance build. Comparison
 * with == is exact, while ApproxEqual allows a tolerance for computed values.
 */
#pragma once
// 2D vector for screen, canvas and ground-plane maths. Screen y grows upward.
#include <cassert>
#include <cmath>

#include "platform/math/Math.h"

namespace bt {

struct Vector2 {
    float x = 0;
    float y = 0;

    static constexpr Vector2 Zero() { return {0, 0}; }
    static constexpr Vector2 One() { return {1, 1}; }
    static constexpr Vector2 Up() { return {0, 1}; }
    static constexpr Vector2 Down() { return {0, -1}; }
    static constexpr Vector2 Left() { return {-1, 0}; }
    static constexpr Vector2 Right() { return {1, 0}; }

    // Index 0 is x and 1 is y. Where NDEBUG removes the assert, any other index reaches y.
    constexpr float& operator[](int i) {
        assert(i >= 0 && i < 2);
        return i == 0 ? x : y;
    }
    constexpr float operator[](int i) const {
        assert(i >= 0 && i < 2);
        return i == 0 ? x : y;
    }

    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    constexpr Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    constexpr Vector2& operator*=(float s) { return *this = *this * s; }
    constexpr Vector2& operator/=(float s) { return *this = *this / s; }
    friend constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }
    friend constexpr bool operator==(const Vector2&, const Vector2&) = default;

    // Needs no square root, so length tests can compare squares cheaply, as ClampMagnitude does.
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Vectors no longer than Math::Epsilon come back as zero rather than as noise.
    Vector2 Normalized() const {
        const float length = Magnitude();
        return length > Math::Epsilon ? *this / length : Zero();
    }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    // A t outside 0 to 1 runs past the ends: from (0, 0) to (10, 0), t = 1.5 gives (15, 0).
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        return LerpUnclamped(a, b, Math::Clamp01(t));
    }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static constexpr Vector2 Min(Vector2 a, Vector2 b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y};
    }
    static constexpr Vector2 Max(Vector2 a, Vector2 b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y};
    }
    // A step that would reach or pass target returns target itself, so repeated calls end exactly
    // on it.
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistance);
    static Vector2 ClampMagnitude(Vector2 v, float maxLength);
    // Unsigned, in degrees, in [0, 180].
    static float Angle(Vector2 from, Vector2 to);
};

// Each component is tested on its own, so the vectors may lie further than eps apart: with eps 1,
// (0, 0) and (1, 1) match. A NaN component never matches.
inline bool ApproxEqual(const Vector2& a, const Vector2& b, float eps = 1e-4f) {
    return std::abs(a.x - b.x) <= eps && std::abs(a.y - b.y) <= eps;
}

}  // namespace bt
