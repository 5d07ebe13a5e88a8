#pragma once
// Routines count frames, not clock time: every walk is worth the same fixed step, whatever the real
// frame time or the engine's time scale.

namespace ZOLVEK::Coroutine {

struct Time {
    static constexpr float deltaTime = 0.02f;
    static constexpr int deltaMilTime = 20;
};

}  // namespace ZOLVEK::Coroutine
