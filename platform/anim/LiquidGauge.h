#pragma once
// How full a liquid container looks (the worker's tank): a level from 0 (empty) to 1 (full) that
// the renderer draws as the liquid's surface height.
#include "platform/core/Component.h"

namespace bt {

class LiquidGauge : public Component {
public:
    float level = 0.0f;

    // Clamped to [0, 1]. Not a number (a tank of no capacity divides 0 by 0) shows as empty and is
    // logged once per gauge.
    void SetLevel(float value);
    // Always within [0, 1], whatever the data or code wrote into `level`.
    float Level() const;

private:
    bool reportedNaN = false;
};

}  // namespace bt
