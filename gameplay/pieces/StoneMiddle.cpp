/*
 * Refuses the pick-up when full or while SandBig is carried.
 */
#include "gameplay/pieces/StoneMiddle.h"

bool StoneMiddle::TriggerCondition() {
    return PhysicsObject::TriggerCondition() || WorkerCarries(StackObjectType::SandBig);
}
