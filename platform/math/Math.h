#pragma once
// Scalar helpers shared by the vector types and the game. Everything stays in float on purpose:
// the game's timings depend on float rounding, so nothing here may widen to double.
#include <cmath>

namespace bt::Math {

constexpr float Pi = 3.14159265358979323846f;
constexpr float Deg2Rad = Pi / 180.0f;
constexpr float Rad2Deg = 180.0f / Pi;
// Lengths at or below this count as zero (normalising, projecting onto a direction).
constexpr float Epsilon = 1e-5f;

constexpr float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
constexpr int Clamp(int v, int lo, int hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
constexpr float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}

constexpr float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
constexpr float Lerp(float a, float b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}

// Where v lies between a and b, clamped to [0, 1]; an empty range gives 0.
constexpr float InverseLerp(float a, float b, float v) {
    return a == b ? 0.0f : Clamp01((v - a) / (b - a));
}

constexpr float Sign(float v) {
    return v >= 0.0f ? 1.0f : -1.0f;
}

inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

// Relative tolerance for large values, absolute near zero.
inline bool Approximately(float a, float b) {
    const float scale = std::abs(a) > std::abs(b) ? std::abs(a) : std::abs(b);
    const float tolerance = 1e-6f * scale > Epsilon ? 1e-6f * scale : Epsilon;
    return std::abs(b - a) <= tolerance;
}

// t wrapped into [0, length]; the upper end only shows up through rounding of tiny negatives.
inline float Repeat(float t, float length) {
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

inline float PingPong(float t, float length) {
    const float wrapped = Repeat(t, length * 2.0f);
    return length - std::abs(wrapped - length);
}

// Shortest signed turn from current to target, in (-180, 180].
inline float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

// Halves go to the even neighbour, as the game's data expects (2.5 -> 2, 3.5 -> 4).
inline int RoundToInt(float v) {
    return static_cast<int>(std::nearbyint(v));
}
inline int FloorToInt(float v) {
    return static_cast<int>(std::floor(v));
}
inline int CeilToInt(float v) {
    return static_cast<int>(std::ceil(v));
}

// Hermite ease between from and to; t is clamped.
constexpr float SmoothStep(float from, float to, float t) {
    const float s = Clamp01(t);
    const float k = s * s * (3.0f - 2.0f * s);
    return to * k + from * (1.0f - k);
}

}  // namespace bt::Math
