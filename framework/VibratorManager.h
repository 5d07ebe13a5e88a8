#pragma once
// The game's haptics switch: pulses play only while haptics are on, the choice is kept in the stored
// settings under "VibratorEnable", and pulses that would fire every frame can be rate-limited.
// All of it is static and starts afresh with each world.
#include <string_view>

#include "framework/Callback.h"
#include "platform/haptics/IHaptics.h"

namespace bt {
class Component;
}

class VibratorManager {
public:
    using SwitchAction = Callback<void(bool)>;
    static constexpr std::string_view VibratorEnableKey = "VibratorEnable";

    VibratorManager() = delete;

    // Read from the stored settings (no entry means on) on first use, then cached for the run.
    static bool VibratorEnable();
    // Stores 1 or 0, then tells the listeners.
    static void SetVibratorEnable(bool value);

    // One pulse through the haptics facility, if haptics are on.
    static void Trigger(bt::HapticKind kind);
    // Trigger, unless the last call that got through here is less than `interval` seconds of game
    // time ago. The clock moves on also while haptics are off.
    static void UpdateTrigger(bt::HapticKind kind, float interval);
    static void Switch();
    // Called at once with the current switch, then on every change.
    static void BindEvent(const SwitchAction& action);

    // A pulse held for `duration` seconds of game time, its strength from intensity and sharpness
    // (each 0 to 1): our haptics facility plays short pulses only, so it is played as repeated pulses
    // of the fallback kind (one each 0.1 s) through `host`'s timers, while haptics are on. A new one
    // replaces the one running.
    static void StartContinuousVibration(float intensity, float sharpness, float duration,
                                         bt::HapticKind fallback, const bt::Component* host);
    static void StopContinuousVibration();
    // Whether the device plays fine-grained pulses; any plugged-in haptics device here does.
    static bool IsTapticEngine();

    // The tablets and players of that family cannot pulse. Our targets say the same of any device
    // by plugging no haptics device in, and a switch for haptics that cannot play is of no use.
    static bool IsiPadOriPod();
};
