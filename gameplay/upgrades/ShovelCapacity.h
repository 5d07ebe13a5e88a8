#pragma once
// How many dug chunks the worker holds: six at level 1, one more per level.
#include "gameplay/upgrades/UpgradeBase.h"

class ShovelCapacity : public UpgradeBase {
public:
    ShovelCapacity();

    // Then the capacity labels of the worker's chunk containers see the new maximum at once.
    void Upgrade() override;
    float CalculateValue() override;
    int CalculateCost() override;
};
