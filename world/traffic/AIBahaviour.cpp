/*
 * Steers a walker by moving its target marker between random road points and feeds its animator a
 * smoothed speed. The base class supplies the look, the marker and the registration that gets
 * GameUpdate called.
 */
#include "world/traffic/AIBahaviour.h"

#include <vector>

#include "platform/core/World.h"
#include "platform/math/Math.h"
#include "world/level/SceneManager.h"

// The base has to wake first, because it chooses the look whose animator is fetched here.
void AIBahaviour::Wake() {
    AIBase::Wake();
    bt::GameObject* look = render.Get();
    animator = look ? look->GetComponentInChildren<bt::Animator>() : nullptr;
    _speedAnimHash = bt::Animator::StringToHash("Speed");
    lastUpdateTime = GetGameObject().GetWorld().GetClock().Time();
}

void AIBahaviour::Recycle() {
    AIBase::Recycle();
    // The pool has already ended this use, so this walker's entry is the one that reads as absent.
    if (auto* scenes = ZOLVEK::Manager::SceneManager::Existing())
        std::erase_if(scenes->aIBahaviours, [](const auto& walker) { return !walker; });
}

void AIBahaviour::GameUpdate() {
    const bt::Clock& clock = GetGameObject().GetWorld().GetClock();
    // Closes part of the gap per frame: at 0.02 seconds a frame it is a fifth, so from 0 toward 1
    // the speed goes 0.2, 0.36 and so on.
    _currentAnimSpeed = bt::Math::LerpUnclamped(_currentAnimSpeed, _targetAnimSpeed, clock.DeltaTime() * 10.0f);
    _targetAnimSpeed = IsReachTargetPoint() ? 0.0f : 1.0f;
    if (bt::Animator* controller = animator.Get()) controller->SetFloat(_speedAnimHash, _currentAnimSpeed);
    auto* scenes = ZOLVEK::Manager::SceneManager::Existing();
    if (!scenes) return;
    if (clock.Time() - lastUpdateTime >= waitTime) {
        lastUpdateTime = clock.Time();
        MoveTarget(scenes->GetRandomRoadPos());
    }
    // Arrival does not restart the timer, so a timed pick can follow soon after this one.
    if (IsReachTargetPoint()) MoveTarget(scenes->GetRandomRoadPos());
}
