#pragma once
// Stripes across a road that grow into place when the road finishes; flat (scale 0) while locked.
#include "world/locks/LockObject.h"

class ZebraCrossing : public LockObject {
public:
    void UnLock(bool unlock) override;
};
