#pragma once
// The game's haptics switch: pulses play only while haptics are on, the choice is kept in the stored
// settings under "VibratorEnable", and pulses that would fire every frame can be rate-limited.
// All of it is static and starts afresh with each world.
#include <string_view>

#include "framework/Callback.h"
#include "platform/haptics/IHaptics.h"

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

    // The tablets and players of that family cannot pulse. Our targets say the same of any device
    // by plugging no haptics device in, and a switch for haptics that cannot play is of no use.
    static bool IsiPadOriPod();
};
