#pragma once
// The game's random numbers: PCG32 (XSH-RR), plain 64-bit integer steps, so a seed gives the same
// sequence natively and in the browser.
#include <cstdint>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace bt {

class Random {
public:
    static constexpr std::uint64_t kDefaultSeed = 1;

    explicit Random(std::uint64_t seed = kDefaultSeed);
    void Seed(std::uint64_t seed);

    std::uint32_t NextUInt();
    // Whole numbers: minInclusive up to but not including maxExclusive; min itself when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Real numbers: both bounds can come out exactly; the bounds may be given in either order.
    float Range(float min, float max);
    // [0, 1], both ends included.
    float Value();
    Vector2 InsideUnitCircle();
    Vector3 InsideUnitSphere();
    Vector3 OnUnitSphere();

    // The one source the game draws from; the runner seeds it, a statics reset puts it back to the default.
    static Random& Shared();

    // How a raw draw becomes a real number; public so the reachable ends can be checked without luck.
    static float UnitFromRaw(std::uint32_t raw);
    static float RangeFromRaw(std::uint32_t raw, float min, float max);

private:
    std::uint64_t state = 0;
};

}  // namespace bt
