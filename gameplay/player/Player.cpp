#include "gameplay/player/Player.h"

#include "platform/core/GameObject.h"
#include "platform/core/Statics.h"

void Player::OnCreated() {
    active = this;
    // The handle would resolve into the next world's slots.
    if (!resetRegistered) {
        resetRegistered = true;
        bt::Statics::OnReset([] {
            active.Reset();
            resetRegistered = false;
        });
    }
    container = GetGameObject().GetComponentInChildren<ContainerController>(true);
}

void Player::OnDestroying() {
    if (active.Get() == this) active.Reset();
}
