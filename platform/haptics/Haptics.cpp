#include "platform/haptics/Haptics.h"

#include "platform/core/Statics.h"

namespace bt {
namespace {

IHaptics* device = nullptr;
bool resetRegistered = false;

}  // namespace

void Haptics::SetDevice(IHaptics* newDevice) {
    device = newDevice;
    // A statics reset drops its callbacks once run, so the reset re-arms with the next device.
    if (device && !resetRegistered) {
        resetRegistered = true;
        Statics::OnReset([] {
            device = nullptr;
            resetRegistered = false;
        });
    }
}

IHaptics* Haptics::Device() {
    return device;
}

void Haptics::Play(HapticKind kind) {
    if (device) device->Play(kind);
}

}  // namespace bt
