#pragma once
// A crusher's small stone: made straight into containers, never loose.
#include "gameplay/pieces/CollectableObjectBase.h"

class StoneSmall : public CollectableObjectBase {
public:
    void Wake() override;
    void SpecialDeal(const Action& callback) override;
};
