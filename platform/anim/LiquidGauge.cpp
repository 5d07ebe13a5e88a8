/*
 * Keeps the fill level drawable: SetLevel stores a clamped number, and Level checks again because
 * the public field can also be written directly.
 */
#include "platform/anim/LiquidGauge.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/math/Math.h"

namespace bt {

void LiquidGauge::SetLevel(float value) {
    if (std::isnan(value)) {
        if (!reportedNaN)
            Log::Warning("LiquidGauge on " + GetGameObject().Path() + ": level is not a number; shown as empty");
        reportedNaN = true;
        value = 0.0f;
    }
    level = Math::Clamp01(value);
}

float LiquidGauge::Level() const {
    return std::isnan(level) ? 0.0f : Math::Clamp01(level);
}

}  // namespace bt
