#pragma once
// What a routine yields to sit out walks: the runner ticks it once per walk until it says it is over.

namespace ZOLVEK::Coroutine {

class IWait {
public:
    virtual ~IWait() = default;
    // True when the wait is over; the routine then goes on in the same walk.
    virtual bool Tick() = 0;
};

}  // namespace ZOLVEK::Coroutine
