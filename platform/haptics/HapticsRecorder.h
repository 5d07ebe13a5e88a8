#pragma once
// A device that plays nothing and counts the pulses of each kind: the headless runner reports its
// counts in the state JSON, and tests of every layer read them.
#include <array>
#include <cstddef>
#include <numeric>

#include "platform/haptics/IHaptics.h"

namespace bt {

class HapticsRecorder final : public IHaptics {
public:
    void Play(HapticKind kind) override { ++counts[Index(kind)]; }

    int Count(HapticKind kind) const { return counts[Index(kind)]; }
    int Total() const { return std::accumulate(counts.begin(), counts.end(), 0); }
    void Clear() { counts.fill(0); }

private:
    static constexpr std::size_t Index(HapticKind kind) { return static_cast<std::size_t>(kind); }

    std::array<int, kHapticKinds.size()> counts{};
};

}  // namespace bt
