/*
 * Advances one routine at most once a frame, and takes it out of its member during the step so
 * that it can be replaced from within.
 */
#include "world/cracks/FrameRoutine.h"

#include <utility>

void FrameRoutine::Start(std::unique_ptr<ZOLVEK::Coroutine::IRoutine> next, int frame) {
    ++serial;
    routine = std::move(next);
    lastFrame = -1;
    Step(frame);
}

void FrameRoutine::Step(int frame) {
    if (!routine || frame == lastFrame) return;
    lastFrame = frame;
    const std::uint32_t stepping = ++serial;
    std::unique_ptr<ZOLVEK::Coroutine::IRoutine> running = std::move(routine);
    const bool goesOn = running->MoveNext();
    // A Stop or Start made inside MoveNext has changed `serial`, so the old routine is dropped
    // here and does not overwrite the new one.
    if (goesOn && serial == stepping) routine = std::move(running);
}

void FrameRoutine::Stop() {
    ++serial;
    routine.reset();
}
