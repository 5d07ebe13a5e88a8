/*
 * Meters spending by game time: Cost returns asphaltCost at most once per interval and restarts
 * the clock only then.
 */
#include "gameplay/player/AsphaltBehaviour.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

int AsphaltBehaviour::Cost() {
    if (Now() - lastUpdateTime <= interval) return 0;
    lastUpdateTime = Now();
    return asphaltCost;
}

void AsphaltBehaviour::SetTime() {
    lastUpdateTime = Now();
}

float AsphaltBehaviour::Now() const {
    return GetGameObject().GetWorld().GetClock().Time();
}
