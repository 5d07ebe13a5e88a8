#pragma once
// Easing curves: the classic in/out families plus back, whose overshoot is 1.70158.
#include <cstdint>

namespace bt {

enum class Ease : std::uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
};

// Eased progress for progress t in [0, 1]; 0 and 1 map to themselves, the back curves leave [0, 1]
// on the way.
float ApplyEase(Ease ease, float t);

}  // namespace bt
