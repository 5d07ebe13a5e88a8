#pragma once
// How a crusher looks at work: its conveyor belt steps on (the belt texture moves by a tenth at most
// once an interval) and it gives a crushing blow (the animation trigger "Break") for each piece.
#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/render/Renderer.h"

class StoneMachineAnimation : public bt::Component {
public:
    static constexpr float BeltStep = 0.1f;

    // The belt's renderer: its own copy of the belt material is the one that moves.
    bt::Handle<bt::Renderer> material;
    bt::Handle<bt::Animator> animator;
    static inline const int breakHash = bt::Animator::StringToHash("Break");
    // Seconds between belt steps.
    float interval = 0.05f;
    float lastUpdateTime = 0.0f;

    // One belt step, when the interval has passed.
    void Play();
    void BreakStoneAnim();

protected:
    void OnEnabled() override;
    // A resting belt shows its texture where it began.
    void OnDisabled() override;

private:
    bt::Material* Belt();
    float Now() const;
};
