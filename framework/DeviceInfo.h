#pragma once
// The screen's class by its height-to-width ratio, worked out afresh on every read so that a resized
// window is seen at once.
class DeviceInfo {
public:
    enum class DeviceType : int {
        iPad = 0,
        Normal = 1,
        AndroidNarrow = 2,
        iPhoneX = 3,
        SuperNarrow = 4,
        Ads = 5
    };

    DeviceInfo() = delete;

    // From the current world's screen; Normal, after logging, when there is no world.
    static DeviceType CurrentDevice();
    // There is no editor in our builds.
    static bool IsEditor() { return false; }
};
