/*
 * Measures how many ticks the two kinds of wait need and what they do once they are over. A helper
 * ticks a wait until it reports true, and the parameterised tests compare that count with the
 * table. The seconds wait starts afresh afterwards, while the frame wait stays over.
 */
#include <gtest/gtest.h>

#include "framework/Coroutine/WaitForFrame.h"
#include "framework/Coroutine/WaitForSeconds.h"

namespace ZOLVEK::Coroutine {
namespace {

// Bounded so a wait that never ends fails the test instead of hanging it.
int TicksUntilOver(IWait& wait) {
    for (int ticks = 1; ticks <= 10000; ++ticks) {
        if (wait.Tick()) return ticks;
    }
    // Matches no count in the tables, so the caller's comparison fails.
    return -1;
}

struct SecondsCase {
    float time;
    int ticks;
};

class WaitForSecondsTest : public ::testing::TestWithParam<SecondsCase> {};

TEST_P(WaitForSecondsTest, IsOverAtItsTickCountAndRearmsForTheSameCountAgain) {
    const SecondsCase c = GetParam();
    WaitForSeconds wait(c.time);
    EXPECT_EQ(TicksUntilOver(wait), c.ticks);
    EXPECT_EQ(wait.waitTime, c.time);
    // The same object is measured twice; a remainder carried over from the first run would change
    // this count.
    EXPECT_EQ(TicksUntilOver(wait), c.ticks);
}

// The float rest of 0.02 steps makes whole seconds one tick longer than the plain quotient.
INSTANTIATE_TEST_SUITE_P(Lengths, WaitForSecondsTest,
                         ::testing::Values(SecondsCase{0.0f, 1}, SecondsCase{0.02f, 1}, SecondsCase{0.5f, 25},
                                           SecondsCase{1.0f, 51}, SecondsCase{3.0f, 151},
                                           SecondsCase{-1.0f, 1}));

struct FrameCase {
    int frames;
    int ticks;
};

class WaitForFrameTest : public ::testing::TestWithParam<FrameCase> {};

TEST_P(WaitForFrameTest, IsOverAtItsFrameCountAndStaysOver) {
    const FrameCase c = GetParam();
    WaitForFrame wait(c.frames);
    EXPECT_EQ(TicksUntilOver(wait), c.ticks);
    EXPECT_TRUE(wait.Tick());
    EXPECT_TRUE(wait.Tick());
}

// The tick that reports the end is counted too, so 0 and -2 frames still take 1 tick.
INSTANTIATE_TEST_SUITE_P(Counts, WaitForFrameTest,
                         ::testing::Values(FrameCase{3, 3}, FrameCase{1, 1}, FrameCase{0, 1},
                                           FrameCase{-2, 1}));

}  // namespace
}  // namespace ZOLVEK::Coroutine
