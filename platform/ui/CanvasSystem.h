#pragma once
// The canvases and event systems of a world, and their part of the frame: right after input, every
// screen canvas fits itself to the screen, then the current event system handles the pointer and the
// keyboard, so every hook of the frame sees the new selection, clicks and text. Installed by the engine.
#include <vector>

#include "platform/core/FrameSystem.h"

namespace bt {

class Canvas;
class EventSystem;

class CanvasSystem final : public FrameSystem {
public:
    static constexpr SystemSlot Slot = SystemSlot::Canvas;
    CanvasSystem() : FrameSystem(Slot, FrameStage::AfterInput) {}

    // Components register while enabled.
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    void AddEventSystem(EventSystem& eventSystem);
    void RemoveEventSystem(EventSystem& eventSystem);

    // The outermost enabled canvas enabled first (not one meant to be nested), or nullptr.
    Canvas* FirstScreenCanvas() const;
    // The enabled canvases drawn as layers (outermost ones and nested ones overriding sorting), the
    // one drawn last (highest order, then enabled last) first.
    const std::vector<Canvas*>& LayersTopmostFirst() const;
    // The event system enabled last, or nullptr.
    EventSystem* CurrentEventSystem() const { return eventSystems.empty() ? nullptr : eventSystems.back(); }

    void AfterInput() override;

private:
    std::vector<Canvas*> canvases;  // in the order they were enabled
    std::vector<EventSystem*> eventSystems;
    mutable std::vector<Canvas*> topmostFirst;
};

}  // namespace bt
