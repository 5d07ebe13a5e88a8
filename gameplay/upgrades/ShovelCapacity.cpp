/*
 * Computes the chunk capacity and its price, and announces a changed capacity: level 4 gives 9 and
 * a price of 1200.
 */
#include "gameplay/upgrades/ShovelCapacity.h"

#include "gameplay/containers/ContainerController.h"
#include "gameplay/player/Player.h"
#include "platform/core/TypeName.h"
#include "platform/math/Saturating.h"

ShovelCapacity::ShovelCapacity() { Load(bt::ShortTypeName<ShovelCapacity>()); }

void ShovelCapacity::Upgrade() {
    // The base goes first, so the level and value are already the new ones when the room actions
    // run.
    UpgradeBase::Upgrade();
    Player* worker = Player::Active();
    ContainerController* back = worker ? worker->container.Get() : nullptr;
    if (!back) return;
    back->FreshOnRoomChangeAction(StackObjectType::SandBig);
    back->FreshOnRoomChangeAction(StackObjectType::StoneMiddle);
}

float ShovelCapacity::CalculateValue() { return static_cast<float>(bt::Saturating::Add(level, 5)); }

int ShovelCapacity::CalculateCost() { return bt::Saturating::Mul(level, 300); }
