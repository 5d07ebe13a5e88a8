#pragma once
// The guide arrow: a model circling the worker's feet at `radius`, turned toward the target, and a
// marker that bobs above the target. Idle (both scaled away) while it has no target.
#include "framework/IUpdate.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Statics.h"
#include "platform/tween/Tween.h"

class Arrow : public bt::Component, public IUpdate {
public:
    // The arrow created last; nullptr once it is gone.
    static Arrow* Active() { return active.Get().Get(); }

    // The first child of the arrow's object.
    bt::Handle<bt::GameObject> render;
    // Set in the scene.
    bt::Handle<bt::GameObject> targetArrow;
    bt::Handle<bt::GameObject> target;
    float radius = 1.0f;
    float reachDis = 0.0f;
    bt::TweenHandle targetArrowTween;
    bt::TweenHandle targetScaleTween;
    bt::TweenHandle selfScaleTween;

    void SetTarget(bt::GameObject* newTarget);
    void ClearTarget();
    // Pointing, also at a target that is gone since (it still has to be put away).
    bool HasTarget() const { return target.IsSet(); }
    void GameUpdate() override;

protected:
    void OnCreated() override;
    void OnDestroying() override;

private:
    void KillScaleTweens();

    static inline bt::WorldScoped<bt::Handle<Arrow>> active;
};
