#include "framework/DeviceInfo.h"

#include "framework/Extend.h"
#include "platform/core/World.h"

DeviceInfo::DeviceType DeviceInfo::CurrentDevice() {
    bt::World* world = bt::World::Current();
    if (!world) {
        Extend::Error("DeviceInfo.CurrentDevice: no world, so no screen to measure");
        return DeviceType::Normal;
    }
    const bt::Screen& screen = world->GetScreen();
    // Single precision throughout, bounds exclusive: a ratio of exactly 1.4 or 1.8 falls through to
    // Normal, and only an exact 1.25 is Ads.
    const float r = static_cast<float>(screen.Height()) / static_cast<float>(screen.Width());
    if (r > 1.3f && r < 1.4f) return DeviceType::iPad;
    if (r > 1.7f && r < 1.8f) return DeviceType::Normal;
    if (r > 1.8f && r < 2.1f) return DeviceType::AndroidNarrow;
    if (r > 2.1f && r < 2.2f) return DeviceType::iPhoneX;
    if (r > 2.2f) return DeviceType::SuperNarrow;
    if (r == 1.25f) return DeviceType::Ads;
    return DeviceType::Normal;
}
