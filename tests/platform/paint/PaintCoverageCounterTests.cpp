/*
 * Checks the counter that turns a surface's mask into a cell total and an unpainted share.
 * Counting happens in the frame, after the brushes have painted, so tests paint by hand or with a
 * brush, run frames and then read the figures. Until a first count, and when there is nothing to
 * count, the total stays 0 and the ratio 1, which keeps an uncounted road apart from a finished
 * one.
 */
#include <string>

#include "tests/platform/paint/PaintTestWorld.h"

namespace {

class PaintCoverageCounterTest : public PaintTest {
protected:
    bt::GameObject& road = world.CreateObject("Road");
    bt::GameObject& layer = world.CreateObject("Asphalt", &road.GetTransform());
    // Surface and counter share one object, which is where the counter looks for its surface. 4 /
    // 0.2 by 20 / 0.2 gives 20 * 100 = 2000 cells, the total used throughout.
    bt::PaintSurface& surface = Surface(layer, {4, 20}, 0.2f);
    bt::PaintCoverageCounter& counter = layer.AddComponent<bt::PaintCoverageCounter>();
};

TEST_F(PaintCoverageCounterTest, TotalIsZeroAndRatioOneUntilTheFirstCountThenTheCellCount) {
    EXPECT_EQ(counter.Total(), 0);
    EXPECT_EQ(counter.Ratio(), 1.0f);
    surface.PaintDisc({0, 0, 0}, 1.0f);
    EXPECT_EQ(counter.Total(), 0) << "painting alone does not count";
    RunFrames(1);
    EXPECT_EQ(counter.Total(), 2000);
    // The ratio is the share still unpainted: 500 painted cells would give 1500 / 2000 = 0.75.
    EXPECT_EQ(counter.Ratio(), static_cast<float>(2000 - surface.PaintedCount()) / 2000.0f);
}

TEST_F(PaintCoverageCounterTest, TheRatioFallsWithPaintingAndReachesZeroWhenAllIsPainted) {
    RunFrames(1);
    EXPECT_EQ(counter.Ratio(), 1.0f) << "counted, nothing painted";
    float last = 1.0f;
    // The surface runs from z = -10 to 10 and the discs are 4 apart with radius 1.5, so none
    // overlap and each must lower the ratio.
    for (float z : {-8.0f, -4.0f, 0.0f, 4.0f}) {
        surface.PaintDisc({0, 0, z}, 1.5f);
        RunFrames(1);
        EXPECT_LT(counter.Ratio(), last) << "after painting at z " << z;
        last = counter.Ratio();
    }
    surface.PaintDisc({0, 0, 0}, 100.0f);
    RunFrames(1);
    EXPECT_EQ(counter.Ratio(), 0.0f);
    EXPECT_EQ(counter.Total(), 2000);
}

TEST_F(PaintCoverageCounterTest, ItCountsWhatTheBrushesPaintedInTheSameFrame) {
    Brush("Brush", {0, 0, 0}, 0.5f);
    RunFrames(1);
    EXPECT_LT(counter.Ratio(), 1.0f);
    EXPECT_EQ(counter.Ratio(), static_cast<float>(2000 - surface.PaintedCount()) / 2000.0f);
}

// One way to pause a counter. The same function resumes it when given false, so a case can go both
// ways.
struct Pause {
    const char* name;
    void (*stop)(bt::PaintCoverageCounter& counter, bool stopped);
};

const Pause Pauses[] = {
    {"Disabled", [](bt::PaintCoverageCounter& counter, bool stopped) { counter.SetEnabled(!stopped); }},
    {"OnAnInactiveObject",
     [](bt::PaintCoverageCounter& counter, bool stopped) { counter.GetGameObject().SetActive(!stopped); }},
};

class PaintCoverageCounterPauseTest : public PaintCoverageCounterTest,
                                      public testing::WithParamInterface<Pause> {};

TEST_P(PaintCoverageCounterPauseTest, KeepsItsFiguresUntilItCountsAgain) {
    surface.PaintDisc({0, 0, -5}, 1.0f);
    RunFrames(1);
    const float counted = counter.Ratio();
    GetParam().stop(counter, true);
    // This disc spans z 4 to 6 and the first one -6 to -4, so it adds cells that a paused counter
    // must not notice.
    surface.PaintDisc({0, 0, 5}, 1.0f);
    RunFrames(3);
    EXPECT_EQ(counter.Ratio(), counted);
    EXPECT_EQ(counter.Total(), 2000);
    GetParam().stop(counter, false);
    // One frame is enough to catch up, because the count takes in what was painted during the
    // pause.
    RunFrames(1);
    EXPECT_LT(counter.Ratio(), counted);
    EXPECT_EQ(counter.Ratio(), static_cast<float>(2000 - surface.PaintedCount()) / 2000.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, PaintCoverageCounterPauseTest, testing::ValuesIn(Pauses),
                         [](const testing::TestParamInfo<Pause>& info) { return info.param.name; });

TEST_F(PaintCoverageCounterTest, ACounterWithoutASurfaceReportsOnceWithItsPathAndStaysAtZero) {
    bt::GameObject& plane = world.CreateObject("Plane", &road.GetTransform());
    auto& lone = plane.AddComponent<bt::PaintCoverageCounter>();
    RunFrames(3);
    // Switching the counter off and on must not bring the error back, so one line is expected
    // after five frames and a restart.
    lone.SetEnabled(false);
    lone.SetEnabled(true);
    RunFrames(2);
    EXPECT_EQ(lone.Total(), 0);
    EXPECT_EQ(lone.Ratio(), 1.0f);
    ASSERT_EQ(log.Count(bt::LogLevel::Error), 1);
    const std::string& message = log.Lines().back().text;
    EXPECT_NE(message.find("\"Road/Plane\""), std::string::npos) << message;
    EXPECT_NE(message.find("PaintSurface"), std::string::npos) << message;
    EXPECT_EQ(counter.Total(), 2000) << "the other counter is unaffected";
}

// The surface is looked up when counting and not when the counter is added, so the order of the
// two components does not matter. A side of 1 with cells of 0.5 gives 2 * 2 = 4.
TEST_F(PaintCoverageCounterTest, ACounterAddedBeforeItsSurfaceFindsItAtItsFirstCount) {
    bt::GameObject& later = world.CreateObject("Later");
    auto& early = later.AddComponent<bt::PaintCoverageCounter>();
    Surface(later, {1, 1}, 0.5f);
    RunFrames(1);
    EXPECT_EQ(early.Total(), 4);
    EXPECT_EQ(log.Count(bt::LogLevel::Error), 0);
}

TEST_F(PaintCoverageCounterTest, ASurfaceWithoutCellsIsCountedAsNothing) {
    // With no cells the share would be 0 / 0, so the counter has to keep the ratio at 1.
    surface.cellSize = 0;
    RunFrames(1);
    EXPECT_EQ(counter.Total(), 0) << "a road never takes an empty count as finished";
    EXPECT_EQ(counter.Ratio(), 1.0f);
}

}  // namespace
