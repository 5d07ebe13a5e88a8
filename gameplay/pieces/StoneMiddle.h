#pragma once
// A stone from a stone mound. The worker never carries big sand and middle stones together.
#include "gameplay/pieces/PhysicsObject.h"

class StoneMiddle : public PhysicsObject {
protected:
    // Also refused while the worker carries any SandBig.
    bool TriggerCondition() override;
};
