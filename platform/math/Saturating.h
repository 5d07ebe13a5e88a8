#pragma once
// Whole-number arithmetic that stops at the ends of int instead of wrapping: money, prices and
// levels come from stored settings a player can edit, so no value may make them overflow.
#include <limits>

namespace bt::Saturating {

constexpr int Clamp(long long value) {
    constexpr long long lowest = std::numeric_limits<int>::min();
    constexpr long long highest = std::numeric_limits<int>::max();
    return static_cast<int>(value < lowest ? lowest : (value > highest ? highest : value));
}

constexpr int Add(int a, int b) { return Clamp(static_cast<long long>(a) + b); }
constexpr int Sub(int a, int b) { return Clamp(static_cast<long long>(a) - b); }
constexpr int Mul(int a, int b) { return Clamp(static_cast<long long>(a) * b); }

}  // namespace bt::Saturating
