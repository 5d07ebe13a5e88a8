#pragma once
#include "framework/Coroutine/IWait.h"

namespace ZOLVEK::Coroutine {

// Rearms itself when it is over, so a repeating routine can yield the same object for every pause.
class WaitForSeconds final : public IWait {
public:
    explicit WaitForSeconds(float t) : waitTime(t), saveTime(t) {}
    bool Tick() override;

    float waitTime;

private:
    float saveTime;
};

}  // namespace ZOLVEK::Coroutine
