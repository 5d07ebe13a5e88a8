#pragma once
// The size of the worker's asphalt tank: 60 at level 1, ten more per level. Its labels see a new
// maximum at the next change of the tank.
#include "gameplay/upgrades/UpgradeBase.h"

class AsphaltCapacity : public UpgradeBase {
public:
    AsphaltCapacity();

    float CalculateValue() override;
    int CalculateCost() override;
};
