/*
 * Pins the shape of the easing curves by sampling them directly, then checks through running
 * tweens which curve applies by default. The direct tests compare end points, halfway values,
 * symmetry and overshoot with tables. The last test needs a world, because there the curve shows
 * only in the position that a tween writes.
 */
#include "platform/tween/Ease.h"

#include <algorithm>

#include "tests/platform/tween/TweenTestWorld.h"

namespace {

using bt::Ease;

struct EaseCase {
    Ease ease;
    const char* name;
    float half;  // value at t = 0.5
};

constexpr EaseCase Cases[] = {
    {Ease::Linear, "Linear", 0.5f},          {Ease::InSine, "InSine", 0.29289322f},
    {Ease::OutSine, "OutSine", 0.70710678f}, {Ease::InOutSine, "InOutSine", 0.5f},
    {Ease::InQuad, "InQuad", 0.25f},         {Ease::OutQuad, "OutQuad", 0.75f},
    {Ease::InOutQuad, "InOutQuad", 0.5f},    {Ease::InCubic, "InCubic", 0.125f},
    {Ease::OutCubic, "OutCubic", 0.875f},    {Ease::InOutCubic, "InOutCubic", 0.5f},
    {Ease::InBack, "InBack", -0.0876975f},   {Ease::OutBack, "OutBack", 1.0876975f},
    {Ease::InOutBack, "InOutBack", 0.5f},
};

TEST(EaseTest, EveryCurveRunsFromZeroToOneThroughItsHalfwayValue) {
    for (const EaseCase& c : Cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(bt::ApplyEase(c.ease, 0.0f), 0.0f, 1e-6f);
        // In and out curves mirror each other, so their halfway values add up to 1: InBack gives
        // -0.0876975 and OutBack 1.0876975.
        EXPECT_NEAR(bt::ApplyEase(c.ease, 0.5f), c.half, 1e-5f);
        EXPECT_NEAR(bt::ApplyEase(c.ease, 1.0f), 1.0f, 1e-6f);
    }
}

TEST(EaseTest, InOutCurvesAreSymmetricAboutTheMiddle) {
    for (Ease ease : {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutBack})
        for (float t : {0.1f, 0.3f, 0.45f}) {
            SCOPED_TRACE(t);
            // Symmetry means that the value at t and the value at 1 - t add up to 1, whatever t
            // is.
            EXPECT_NEAR(bt::ApplyEase(ease, t) + bt::ApplyEase(ease, 1.0f - t), 1.0f, 1e-5f);
        }
}

struct Overshoot {
    Ease ease;
    const char* name;
    float lowest;
    float highest;
};

// The overshoot constant is chosen so that every back curve swings ten per cent past its ends.
TEST(EaseTest, BackCurvesOvershootByATenth) {
    constexpr Overshoot cases[] = {
        {Ease::InBack, "InBack", -0.1f, 1.0f},
        {Ease::OutBack, "OutBack", 0.0f, 1.1f},
        {Ease::InOutBack, "InOutBack", -0.1f, 1.1f},
    };
    for (const Overshoot& c : cases) {
        SCOPED_TRACE(c.name);
        // Both extremes start at 0, the value of each curve at t = 0. A curve that never dips,
        // such as OutBack, therefore reports 0 as its lowest.
        float lowest = 0.0f;
        float highest = 0.0f;
        for (int i = 0; i <= 1000; ++i) {
            const float v = bt::ApplyEase(c.ease, static_cast<float>(i) / 1000.0f);
            lowest = std::min(lowest, v);
            highest = std::max(highest, v);
        }
        // The extremes come from 1001 samples that may just miss the true peak, hence the wider
        // tolerance.
        EXPECT_NEAR(lowest, c.lowest, 2e-3f);
        EXPECT_NEAR(highest, c.highest, 2e-3f);
    }
}

class TweenEaseTest : public TweenTest {};

TEST_F(TweenEaseTest, ANewTweenEasesOutQuadUntilToldOtherwise) {
    bt::Transform& plain = Make("Plain");
    bt::Transform& eased = Make("Eased");
    bt::Tween::LocalMoveX(plain, 1.0f, 1.0f);
    bt::Tween::LocalMoveX(eased, 1.0f, 1.0f).SetEase(Ease::InCubic);
    RunFrames(30);
    // Thirty frames are half of the one second: OutQuad gives 1 - 0.5 * 0.5 = 0.75, InCubic 0.5 *
    // 0.5 * 0.5 = 0.125.
    EXPECT_NEAR(plain.LocalPosition().x, 0.75f, 1e-4f);
    EXPECT_NEAR(eased.LocalPosition().x, 0.125f, 1e-4f);
}

}  // namespace
