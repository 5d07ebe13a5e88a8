#pragma once
// The mixer's asphalt, what the worker spends on roads: made straight into containers, it grows in
// from nothing.
#include "gameplay/pieces/CollectableObjectBase.h"

class Asphalt : public CollectableObjectBase {
public:
    void Wake() override;
    void SpecialDeal(const Action& callback) override;
};
