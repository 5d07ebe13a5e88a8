#pragma once
// Blocks the way across an unfinished road. When the road finishes in play it rises to height 10
// while it shrinks away and is switched off after a second; a road restored as asphalt at start-up
// switches it off at once.
#include "world/locks/LockObject.h"

class Barrier : public LockObject {
public:
    void UnLock(bool unlock) override;
};
