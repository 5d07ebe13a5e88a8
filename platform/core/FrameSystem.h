#pragma once
// A facility that takes part in the frame (physics, tweens, rendering, ...). The engine calls
// these at their fixed places in the frame order; a system overrides what it needs.
namespace bt {

class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    // Right after this frame's input arrived, before any hook sees it: the UI's pointer events.
    virtual void AfterInput() {}
    // After the physics-step hooks of one fixed step: simulate and deliver trigger contacts.
    virtual void PhysicsStep(float /*stepSeconds*/) {}
    // After the frame hooks: tweens and other time-driven animation, in scaled game time.
    virtual void Animate(float /*deltaSeconds*/) {}
    // After the after-frame hooks.
    virtual void Render() {}
    // Last thing in the frame, after deferred destruction.
    virtual void EndFrame() {}
};

}  // namespace bt
