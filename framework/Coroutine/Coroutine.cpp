/*
 * Advances one routine between its waits.
 */
#include "framework/Coroutine/Coroutine.h"

namespace ZOLVEK::Coroutine {

bool Coroutine::Step() {
    if (!_routine) return false;
    // A finished wait falls through to MoveNext in the same step.
    if (IWait* wait = _routine->Current(); wait != nullptr && !wait->Tick()) return true;
    return _routine->MoveNext();
}

}  // namespace ZOLVEK::Coroutine
