#pragma once
// The haptics facility: short feedback pulses of three strengths. A device backend implements
// IHaptics; the game plays pulses through Haptics (Haptics.h), never through a device directly.
#include <array>
#include <cstdint>
#include <string_view>

namespace bt {

enum class HapticKind : std::uint8_t { Light, Medium, Soft };

inline constexpr std::array<HapticKind, 3> kHapticKinds{HapticKind::Light, HapticKind::Medium,
                                                        HapticKind::Soft};

// "light", "medium", "soft": the names the runner's state report uses.
constexpr std::string_view HapticKindName(HapticKind kind) {
    switch (kind) {
        case HapticKind::Light:
            return "light";
        case HapticKind::Medium:
            return "medium";
        case HapticKind::Soft:
            return "soft";
    }
    return "unknown";
}

class IHaptics {
public:
    virtual ~IHaptics() = default;
    // One short pulse, played at once; a device that cannot play a kind plays the nearest it has.
    virtual void Play(HapticKind kind) = 0;
};

}  // namespace bt
