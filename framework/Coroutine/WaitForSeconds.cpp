#include "framework/Coroutine/WaitForSeconds.h"

#include "framework/Coroutine/Time.h"

namespace ZOLVEK::Coroutine {

// Stays in float on purpose: the rest left by single-precision steps is what makes a 1 s wait 51
// walks, and the game's timings are tuned to that.
bool WaitForSeconds::Tick() {
    waitTime -= Time::deltaTime;
    if (waitTime > 0.0f) return false;
    waitTime = saveTime;
    return true;
}

}  // namespace ZOLVEK::Coroutine
