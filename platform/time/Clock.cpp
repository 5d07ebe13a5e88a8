#include "platform/time/Clock.h"

namespace bt {

void Clock::BeginFrame(float realSeconds) {
    if (realSeconds < 0.0f) realSeconds = 0.0f;
    ++frameCount;
    unscaledDeltaTime = realSeconds;
    unscaledTime += realSeconds;
    deltaTime = realSeconds * timeScale;
    time += deltaTime;
    // Smoothed over roughly the last ten frames, seeded by the first.
    smoothDeltaTime = frameCount == 1 ? deltaTime : smoothDeltaTime + (deltaTime - smoothDeltaTime) * 0.1f;
    accumulator += deltaTime;
    stepsThisFrame = 0;
}

bool Clock::NextPhysicsStep() {
    // A small tolerance keeps 1/50 s frames from drifting into a skipped step by rounding.
    constexpr double tolerance = 1e-6;
    if (accumulator + tolerance < FixedStep || stepsThisFrame >= MaxStepsPerFrame) {
        if (stepsThisFrame >= MaxStepsPerFrame && accumulator > FixedStep) accumulator = 0.0;
        inPhysicsStep = false;
        return false;
    }
    accumulator -= FixedStep;
    if (accumulator < 0.0) accumulator = 0.0;
    fixedTime += FixedStep;
    ++stepsThisFrame;
    inPhysicsStep = true;
    return true;
}

}  // namespace bt
