/*
 * Blends the width and height ratios of screen to reference as logarithms.
 */
#include "platform/ui/CanvasScaler.h"

#include <cmath>

#include "platform/math/Math.h"

namespace bt {

float CanvasScaler::ScaleFactor(Vector2 screenSize) const {
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
    const float logWidth = std::log2(screenSize.x / referenceResolution.x);
    const float logHeight = std::log2(screenSize.y / referenceResolution.y);
    // 1600x600 against 800x600 at match 0.5: logs 1 and 0, blended 0.5, factor about 1.41.
    return std::exp2(Math::Lerp(logWidth, logHeight, match));
}

}  // namespace bt
