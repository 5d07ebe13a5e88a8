#include "platform/random/Random.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Statics.h"

namespace bt {
namespace {

constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
// One fixed stream for every seed, so the seed alone decides the sequence.
constexpr std::uint64_t kIncrement = (54ULL << 1) | 1;

// 24 bits is all a float's mantissa holds, and 2^24 - 1 steps put 0 and 1 both on the grid.
constexpr float kUnitSteps = 16777215.0f;

}  // namespace

Random::Random(std::uint64_t seed) {
    Seed(seed);
}

void Random::Seed(std::uint64_t seed) {
    state = 0;
    NextUInt();
    state += seed;
    NextUInt();
}

std::uint32_t Random::NextUInt() {
    std::uint64_t old = state;
    state = old * kMultiplier + kIncrement;
    auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rotation = static_cast<std::uint32_t>(old >> 59u);
    return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened so spans like INT_MIN..INT_MAX fit; multiply-and-reject keeps every value equally likely.
    auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    std::uint64_t product = static_cast<std::uint64_t>(NextUInt()) * span;
    auto low = static_cast<std::uint32_t>(product);
    if (low < span) {
        std::uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            product = static_cast<std::uint64_t>(NextUInt()) * span;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(product >> 32));
}

float Random::Range(float min, float max) {
    return RangeFromRaw(NextUInt(), min, max);
}

float Random::Value() {
    return UnitFromRaw(NextUInt());
}

float Random::UnitFromRaw(std::uint32_t raw) {
    return static_cast<float>(raw >> 8) / kUnitSteps;
}

float Random::RangeFromRaw(std::uint32_t raw, float min, float max) {
    float t = UnitFromRaw(raw);
    // Weighted sum rather than min + t * (max - min): exact at t = 0 and t = 1, and no overflow
    // for bounds of opposite sign; the clamp catches rounding past a bound in between.
    float value = min * (1.0f - t) + max * t;
    return std::clamp(value, std::min(min, max), std::max(min, max));
}

// Rejection from the enclosing square and cube keeps the spread even. Braced lists evaluate left to
// right, so the draws land in x, y, z order on every compiler.
Vector2 Random::InsideUnitCircle() {
    while (true) {
        Vector2 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (v.SqrMagnitude() <= 1.0f) return v;
    }
}

Vector3 Random::InsideUnitSphere() {
    while (true) {
        Vector3 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (v.SqrMagnitude() <= 1.0f) return v;
    }
}

Vector3 Random::OnUnitSphere() {
    while (true) {
        Vector3 v = InsideUnitSphere();
        float lengthSquared = v.SqrMagnitude();
        // Points this close to the centre have no trustworthy direction.
        if (lengthSquared >= 1e-6f) return v / std::sqrt(lengthSquared);
    }
}

Random& Random::Shared() {
    static Random shared;
    // A statics reset drops its callbacks once run, so the reset re-arms on the next use.
    static bool resetRegistered = false;
    if (!resetRegistered) {
        resetRegistered = true;
        Statics::OnReset([] {
            shared.Seed(kDefaultSeed);
            resetRegistered = false;
        });
    }
    return shared;
}

}  // namespace bt
