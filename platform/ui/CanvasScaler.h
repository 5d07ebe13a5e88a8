#pragma once
// How big a canvas unit is on this screen: the screen is compared with the resolution the UI was
// laid out for, in width and in height, and `match` blends the two on a log scale, so a screen twice
// as wide and half as high as the reference gives a factor of one at match 0.5.
#include "platform/core/Component.h"
#include "platform/math/Vector2.h"

namespace bt {

class CanvasScaler : public Component {
public:
    Vector2 referenceResolution{800.0f, 600.0f};  // pixels
    float match = 0.0f;                            // 0: follow the width, 1: follow the height

    // Screen pixels per canvas unit; 1 for a reference resolution that is not positive.
    float ScaleFactor(Vector2 screenSize) const;
};

}  // namespace bt
