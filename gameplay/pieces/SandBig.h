#pragma once
// A lump of sand from a sand mound. The worker never carries big sand and middle stones together.
#include "gameplay/pieces/PhysicsObject.h"

class SandBig : public PhysicsObject {
protected:
    // Also refused while the worker carries any StoneMiddle.
    bool TriggerCondition() override;
};
