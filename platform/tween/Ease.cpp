/*
 * Maps linear progress to eased progress with one closed formula per curve, keeping no state.
 * Input is not clamped, so callers must keep t in [0, 1].
 */
#include "platform/tween/Ease.h"

#include <cmath>

#include "platform/math/Math.h"

namespace bt {

namespace {

// With this value the in curve dips to about -0.1 near t = 0.42 before rising.
constexpr float BackOvershoot = 1.70158f;
// The in-out back curve overshoots by the same share at both ends, which needs a larger constant.
constexpr float BackOvershootInOut = BackOvershoot * 1.525f;

float Cube(float v) {
    return v * v * v;
}

}  // namespace

float ApplyEase(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * Math::Pi * 0.5f);
        case Ease::OutSine:
            return std::sin(t * Math::Pi * 0.5f);
        case Ease::InOutSine:
            return -(std::cos(Math::Pi * t) - 1.0f) * 0.5f;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.0f - t);
        case Ease::InOutQuad:
            // The second half mirrors the first about the midpoint: 0.25 gives 0.125 and 0.75
            // gives 0.875.
            return t < 0.5f ? 2.0f * t * t : 1.0f - (2.0f - 2.0f * t) * (2.0f - 2.0f * t) * 0.5f;
        case Ease::InCubic:
            return Cube(t);
        case Ease::OutCubic:
            return 1.0f - Cube(1.0f - t);
        case Ease::InOutCubic:
            return t < 0.5f ? 4.0f * Cube(t) : 1.0f - Cube(2.0f - 2.0f * t) * 0.5f;
        case Ease::InBack:
            return t * t * ((BackOvershoot + 1.0f) * t - BackOvershoot);
        case Ease::OutBack: {
            const float u = t - 1.0f;
            // The in curve turned around: u runs from -1 to 0, so the overshoot comes near the
            // end, above 1.
            return 1.0f + u * u * ((BackOvershoot + 1.0f) * u + BackOvershoot);
        }
        case Ease::InOutBack: {
            constexpr float c = BackOvershootInOut;
            const float u = 2.0f * t;
            if (u < 1.0f) return u * u * ((c + 1.0f) * u - c) * 0.5f;
            const float v = u - 2.0f;
            return (v * v * ((c + 1.0f) * v + c) + 2.0f) * 0.5f;
        }
    }
    // Reached only by a value outside the enumerators, which then acts as linear.
    return t;
}

}  // namespace bt
