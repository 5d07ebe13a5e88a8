/*
 * Refuses the pick-up when full or while StoneMiddle is carried.
 */
#include "gameplay/pieces/SandBig.h"

bool SandBig::TriggerCondition() {
    return PhysicsObject::TriggerCondition() || WorkerCarries(StackObjectType::StoneMiddle);
}
