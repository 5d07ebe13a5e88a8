#pragma once
// A vehicle look that answers the joystick: while the screen is held its wheels turn and its smoke
// plays; on release both stop.
#include <vector>

#include "framework/Changeable.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/particles/ParticleEffect.h"
#include "world/traffic/Wheel.h"

class CarBehaviour : public bt::Component {
public:
    std::vector<bt::Handle<Wheel>> wheels;
    std::vector<bt::Handle<bt::ParticleEffect>> smokes;
    Changeable<bool> play{false};

    void PlayFX(bool playing);

protected:
    void OnCreated() override;
    void OnFrame() override;
};
