#pragma once
// Process-wide state (singletons, timer tables) registers a reset here, so a World that is torn
// down leaves nothing behind for the next one.
#include <functional>
#include <vector>

namespace bt {

class Statics {
public:
    // Resets run newest first, so later state may still reach earlier state while it resets.
    static void OnReset(std::function<void()> reset);
    static void ResetAll();
};

}  // namespace bt
