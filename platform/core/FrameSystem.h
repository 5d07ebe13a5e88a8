#pragma once
// A facility that takes part in the frame (physics, tweens, rendering, ...). Each has a slot of its
// own in the world and runs in one stage of the frame; within a stage, systems run in slot order.
// The engine installs every system once, before the scene is made (see Engine.h).
#include <cstddef>
#include <cstdint>

namespace bt {

// In the order systems run within a stage. A system class names its slot as `Slot`.
enum class SystemSlot : std::uint8_t { Canvas, Physics, Tweens, Paint, VirtualCameras, Render, Count };
inline constexpr std::size_t SystemSlotCount = static_cast<std::size_t>(SystemSlot::Count);

// Where a system runs; None for one that only keeps a list for its components.
enum class FrameStage : std::uint8_t { None, AfterInput, PhysicsStep, Animation, Render };

class FrameSystem {
public:
    FrameSystem(SystemSlot slot, FrameStage stage) : slot(slot), stage(stage) {}
    virtual ~FrameSystem() = default;
    FrameSystem(const FrameSystem&) = delete;
    FrameSystem& operator=(const FrameSystem&) = delete;

    SystemSlot GetSlot() const { return slot; }
    FrameStage GetStage() const { return stage; }

    // The engine calls the one of these that belongs to the system's stage.
    // Right after this frame's input arrived, before any hook sees it: the UI's pointer events.
    virtual void AfterInput() {}
    // After the physics-step hooks of one fixed step: simulate and deliver trigger contacts.
    virtual void PhysicsStep(float /*stepSeconds*/) {}
    // After the frame hooks: tweens and other time-driven animation, in scaled game time.
    virtual void Animate(float /*deltaSeconds*/) {}
    // After the after-frame hooks.
    virtual void Render() {}

private:
    SystemSlot slot;
    FrameStage stage;
};

}  // namespace bt
