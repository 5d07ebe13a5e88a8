#pragma once
#include "framework/Coroutine/IWait.h"

namespace ZOLVEK::Coroutine {

// Counts walks down; unlike WaitForSeconds it does not rearm, so each wait needs its own object.
class WaitForFrame final : public IWait {
public:
    explicit WaitForFrame(int n) : waitFrame(n) {}
    bool Tick() override { return --waitFrame <= 0; }

    int waitFrame;
};

}  // namespace ZOLVEK::Coroutine
