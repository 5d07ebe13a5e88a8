#pragma once
// A walker: strolls from one random point of the finished roads to the next, picking anew on
// arrival and in any case every waitTime seconds, its look's "Speed" eased toward walking (1) or
// standing (0).
#include "platform/anim/Animator.h"
#include "platform/core/Object.h"
#include "world/traffic/AIBase.h"

class AIBahaviour : public AIBase {
public:
    bt::Handle<bt::Animator> animator;
    int _speedAnimHash = 0;
    float _currentAnimSpeed = 0.0f;
    float _targetAnimSpeed = 0.0f;
    float waitTime = 20.0f;
    float lastUpdateTime = 0.0f;

    void Wake() override;
    // Leaves the scene manager's walkers, as a car leaves its cars.
    void Recycle() override;
    void GameUpdate() override;
};
