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

// Process-wide state that goes back to T{} when the world is torn down, so that handles kept in it
// never resolve into the next world's slots.
template <typename T>
class WorldScoped {
public:
    T& Get() {
        if (!resetRegistered) {
            resetRegistered = true;
            Statics::OnReset([this] {
                value = T{};
                resetRegistered = false;
            });
        }
        return value;
    }

private:
    T value{};
    bool resetRegistered = false;
};

}  // namespace bt
