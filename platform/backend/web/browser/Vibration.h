#pragma once
// Haptic pulses through the browser's vibration call, as short buzzes of three lengths (browsers
// have no strength). Where there is no vibration (desktop browsers, iOS) pulses go nowhere, said once.
#include "platform/haptics/IHaptics.h"

namespace bt::web {

class Vibration final : public IHaptics {
public:
    Vibration();
    void Play(HapticKind kind) override;

private:
    bool available = false;
};

}  // namespace bt::web
