#pragma once
// A coin of a toll's takings. Given away by a cash pad, it jumps onto the worker and pays out.
#include "gameplay/pieces/CollectableObjectBase.h"

class Dollar : public CollectableObjectBase {
public:
    // Money paid per coin.
    int value = 1;

    // Jumps onto the worker; on landing, a light pulse, the pay-out, then callback with the coin.
    void SpecialDeal(const Action& callback) override;

private:
    void PayOut(const Action& callback);
};
