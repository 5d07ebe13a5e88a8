#pragma once
// What the worker needs of a road it walks on. Roads live above gameplay, so the road component
// derives from this and the worker knows roads only through it.
#include "platform/core/Component.h"

class PlayerRoad : public bt::Component {
public:
    // Unpaved: painting it slows the worker to half speed.
    virtual bool IsSandRoad() const = 0;
    // Switches the paint coverage counters that measure the asphalt painted on the road.
    virtual void EnableChangeCounter(bool enable) = 0;
    // Advances the coverage test; a road that turns to asphalt calls Player::RemoveRoad on the worker.
    virtual void GameUpdate() = 0;
};
