/*
 * Asphalt wakes with physics off and at zero scale, then grows to full size in 0.3 seconds.
 */
#include "gameplay/pieces/Asphalt.h"

#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

void Asphalt::Wake() {
    DisablePhysics();
    GetTransform().SetLocalScale(bt::Vector3::Zero());
    bt::Tween::Scale(GetTransform(), 1.0f, 0.3f).SetEase(bt::Ease::OutBack);
}

void Asphalt::SpecialDeal(const Action&) {}
