#pragma once
// The handle of one running routine, shared between the runner and whoever started it.
#include <memory>

#include "framework/Coroutine/IRoutine.h"

namespace ZOLVEK::Coroutine {

class Coroutine final {
public:
    explicit Coroutine(std::unique_ptr<IRoutine> routine) : _routine(std::move(routine)) {}

    // One walk's worth: ticks the pending wait, or advances the routine once it is over.
    // False when the routine is to be dropped.
    bool Step();
    // The next Step returns false, so the runner drops the routine at its next visit.
    void Stop() { _routine.reset(); }

private:
    std::unique_ptr<IRoutine> _routine;
};

}  // namespace ZOLVEK::Coroutine
