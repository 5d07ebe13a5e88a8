/*
 * Checks that integer sums, differences and products which do not fit an int give the nearest end
 * of its range, while results that fit stay exact.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/math/Saturating.h"

namespace {

constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

TEST(SaturatingTest, ArithmeticStopsAtTheEndsOfIntInsteadOfWrapping) {
    struct Case {
        const char* what;
        int got;
        int want;
    };
    // The lowest int has no positive counterpart, so multiplying it by -1 goes one past the top
    // and must stop there. Subtracting it has the same trap: it cannot be done by negating and
    // adding.
    const Case cases[] = {
        {"a plain sum", bt::Saturating::Add(2, 3), 5},
        {"money near the top plus a thousand", bt::Saturating::Add(kIntMax - 10, 1000), kIntMax},
        {"a large debt minus more", bt::Saturating::Add(kIntMin + 10, -1000), kIntMin},
        {"spending all of it", bt::Saturating::Add(kIntMax, -kIntMax), 0},
        {"a plain difference", bt::Saturating::Sub(5, 7), -2},
        {"the lowest minus one", bt::Saturating::Sub(kIntMin, 1), kIntMin},
        {"the top minus the lowest", bt::Saturating::Sub(kIntMax, kIntMin), kIntMax},
        {"a plain product", bt::Saturating::Mul(-4, 300), -1200},
        {"the largest level's price", bt::Saturating::Mul(kIntMax, 300), kIntMax},
        {"a negative times a large one", bt::Saturating::Mul(kIntMin, 2), kIntMin},
        {"the lowest times minus one", bt::Saturating::Mul(kIntMin, -1), kIntMax},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

}  // namespace
