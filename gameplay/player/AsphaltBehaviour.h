#pragma once
// The clock of asphalt spending: every `interval` seconds of game time the worker spends
// `asphaltCost` units while it paints.
#include "platform/core/Component.h"

class AsphaltBehaviour : public bt::Component {
public:
    int asphaltCost = 1;
    float interval = 0.2f;
    float lastUpdateTime = 0.0f;

    // asphaltCost once more than interval has passed since the last tick (which this starts anew), else 0.
    int Cost();
    // Restarts the clock: the next unit is spent one full interval from now.
    void SetTime();

private:
    float Now() const;
};
