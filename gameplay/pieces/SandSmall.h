#pragma once
// A crusher's sand: made straight into containers, never loose.
#include "gameplay/pieces/CollectableObjectBase.h"

class SandSmall : public CollectableObjectBase {
public:
    void Wake() override;
    void SpecialDeal(const Action& callback) override;
};
