#pragma once
// The worker, the one character the player steers. Every other part reaches it through Active().
#include "gameplay/containers/ContainerController.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

class Player : public bt::Component {
public:
    // The worker of the running level: set at its creation, nullptr once it is destroyed.
    static Player* Active() { return active.Get(); }

    // Its back, found among its descendants at creation.
    bt::Handle<ContainerController> container;

protected:
    void OnCreated() override;
    void OnDestroying() override;

private:
    static inline bt::Handle<Player> active;
    static inline bool resetRegistered = false;
};
