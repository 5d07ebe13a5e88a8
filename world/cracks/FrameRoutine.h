#pragma once
// A routine that belongs to one component and goes on with that component's frames: started, it
// takes its first step at once; after that one step a frame, from the component's frame hook,
// never two in one frame. Stopping it, or starting another in its place, while it steps is safe:
// the running one is let go once its step returns.
#include <cstdint>
#include <memory>

#include "framework/Coroutine/IRoutine.h"

class FrameRoutine {
public:
    void Start(std::unique_ptr<ZOLVEK::Coroutine::IRoutine> routine, int frame);
    // One step, unless it stepped in this frame already.
    void Step(int frame);
    void Stop();
    bool Running() const { return routine != nullptr; }

private:
    std::unique_ptr<ZOLVEK::Coroutine::IRoutine> routine;
    int lastFrame = -1;
    // Moves on at every start and stop, so a step can tell that its routine was replaced meanwhile.
    std::uint32_t serial = 0;
};
