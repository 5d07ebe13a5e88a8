#pragma once
// Where the game's pulses go: the device the target plugged in, or nowhere. Targets without
// haptics plug nothing (their backend says so once), so game code never asks which target it is on.
#include "platform/haptics/IHaptics.h"

namespace bt {

class Haptics {
public:
    Haptics() = delete;

    // Not owned. nullptr unplugs. The end of a world unplugs too, so a device that lives no longer
    // than its world (a test's recorder) never outlives its use.
    static void SetDevice(IHaptics* device);
    static IHaptics* Device();
    // Dropped without a device.
    static void Play(HapticKind kind);
};

}  // namespace bt
