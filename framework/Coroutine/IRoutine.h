#pragma once
// A routine written as a step object: each MoveNext runs up to its next yield.
#include "framework/Coroutine/IWait.h"

namespace ZOLVEK::Coroutine {

class IRoutine {
public:
    virtual ~IRoutine() = default;
    // Runs one step; false when the routine has ended instead of yielding.
    virtual bool MoveNext() = 0;
    // The wait yielded at the last step, or nullptr before the first step and for a yield that is no
    // wait (such a routine goes on at the next walk).
    virtual IWait* Current() const = 0;
};

}  // namespace ZOLVEK::Coroutine
