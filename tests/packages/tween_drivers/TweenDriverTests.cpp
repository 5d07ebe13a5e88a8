/*
 * Runs tween drivers over simulated frames and checks the driven value, its timing and its
 * completion callback. A test builds an object, starts a driver directly or through the extension,
 * then advances the world with RunFrames and compares the transform, layout or image with the
 * expected value. The counters are captured by reference, so they change while frames run and must
 * stay in scope until the callback is done. Midway checks come before end checks because a value
 * that jumped straight to its target would pass the latter alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "packages/tween_drivers/TavTweenAnchorPosDriver.h"
#include "packages/tween_drivers/TavTweenColorDriver.h"
#include "packages/tween_drivers/TavTweenExtension.h"
#include "packages/tween_drivers/TavTweenPositionDriver.h"
#include "packages/tween_drivers/TavTweenRotationDriver.h"
#include "packages/tween_drivers/TavTweenScaleDriver.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"
#include "tests/fixtures/TestWorld.h"

namespace {

using namespace Tav::Drivers;

class TweenDriverTest : public TestWorld {
protected:
    // Each call repoints image at the newest object's Image, so a test that calls this in a loop
    // sees the current object's picture through image and loses the previous one.
    bt::GameObject& Make() {
        bt::GameObject& object = world.CreateObject("Driven");
        object.AddComponent<bt::RectLayout>();
        image = &object.AddComponent<bt::Image>();
        return object;
    }
    // Frames until the driver's callback ran, at most `limit`.
    int FramesUntil(const int& calls, int limit) {
        // The counter is a reference, so the callback's increment during RunFrames shows up in the
        // very next check. Frames are counted from 1, and -1 means the limit passed without a
        // call.
        for (int frame = 1; frame <= limit; ++frame) {
            RunFrames(1);
            if (calls > 0) return frame;
        }
        return -1;
    }

    bt::Image* image = nullptr;
};

TEST_F(TweenDriverTest, ScalingOverAThirdOfASecondEndsExactlyOnTheTargetAndCallsBackOnce) {
    bt::GameObject& object = Make();
    int calls = 0;
    object.AddComponent<TavTweenScaleDriver>().DoScale({2, 2, 2}, 0.3f).OnComplete([&] { ++calls; });
    // 17 frames are about 0.283 s of 0.3 s, so an even tween from 1 to 2 stands near 1.944: close
    // to the target but not on it.
    RunFrames(17);
    EXPECT_LT(object.GetTransform().LocalScale().x, 2.0f);
    EXPECT_GT(object.GetTransform().LocalScale().x, 1.9f);
    EXPECT_EQ(calls, 0);
    // 18 frames of 1/60 s in float arithmetic leave a crumb of time, so the snap may take a 19th.
    const int frame = FramesUntil(calls, 3);
    EXPECT_TRUE(frame == 1 || frame == 2) << frame;
    EXPECT_EQ(object.GetTransform().LocalScale(), (bt::Vector3{2, 2, 2}));
    // The extra half second shows that a finished tween neither calls back again nor moves the
    // scale.
    RunFrames(30);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(object.GetTransform().LocalScale(), (bt::Vector3{2, 2, 2}));
}

TEST_F(TweenDriverTest, StartingAgainReAimsFromTheCurrentValueWithTheNewDuration) {
    bt::GameObject& object = Make();
    auto& driver = object.AddComponent<TavTweenScaleDriver>();
    driver.DoScale({3, 3, 3}, 1.0f);
    RunFrames(30);
    const float halfway = object.GetTransform().LocalScale().x;
    EXPECT_NEAR(halfway, 2.0f, 0.05f);
    // The scale stands near 2 here. After 15 more frames, half of the new 0.5 s, it should be near
    // (2 + 1) / 2 = 1.5. Continuing toward 3 would give a larger value.
    driver.DoScale({1, 1, 1}, 0.5f);
    RunFrames(15);
    // Half the new way, from where the old one stood: the old target plays no part.
    EXPECT_NEAR(object.GetTransform().LocalScale().x, (halfway + 1.0f) / 2.0f, 0.05f);
    // That makes 35 frames since the restart, past the 30 that 0.5 s takes, so the exact target
    // can be expected.
    RunFrames(20);
    EXPECT_EQ(object.GetTransform().LocalScale(), (bt::Vector3{1, 1, 1}));
}

TEST_F(TweenDriverTest, ZeroOrNegativeDurationLeavesTheValueAndNeverCallsBack) {
    for (float duration : {0.0f, -0.5f}) {
        SCOPED_TRACE(duration);
        bt::GameObject& object = Make();
        int calls = 0;
        auto& scale = object.AddComponent<TavTweenScaleDriver>();
        // This tween is stopped at half its time on purpose: had it kept running, the 60 frames
        // below would carry the scale on to 2 and the comparison with reached would fail.
        scale.DoScale({2, 2, 2}, 1.0f);
        RunFrames(30);
        const bt::Vector3 reached = object.GetTransform().LocalScale();
        // A zero start stops the running one where it is.
        scale.DoScale({5, 5, 5}, duration).OnComplete([&] { ++calls; });
        auto& fade = object.AddComponent<TavTweenColorDriver>();
        // No colour tween ran before this one, so the image must keep its initial white, alpha
        // included.
        fade.DoFade(0.0f, duration).OnComplete([&] { ++calls; });
        RunFrames(60);
        EXPECT_EQ(object.GetTransform().LocalScale(), reached);
        EXPECT_EQ(image->color, bt::Color::White());
        EXPECT_EQ(calls, 0);
    }
}

TEST_F(TweenDriverTest, FadingAWhiteImageToZeroEndsWhiteAndClear) {
    Make();
    int calls = 0;
    TavTweenExtension::TavTweenDoFade(*image, 0.0f, 0.3f).OnComplete([&] { ++calls; });
    // 9 frames are 0.15 s, half of the fade, so alpha is near 0.5 while red stays exactly 1. The
    // next 12 bring the total to 21, enough for the snap to the end.
    RunFrames(9);
    EXPECT_NEAR(image->color.a, 0.5f, 0.02f);
    EXPECT_EQ(image->color.r, 1.0f);
    RunFrames(12);
    EXPECT_EQ(image->color, (bt::Color{1, 1, 1, 0}));
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenDriverTest, TheExtensionDropsACallbackSetBeforeTheCall) {
    bt::GameObject& object = Make();
    int before = 0;
    int after = 0;
    // Both drivers exist with a callback before the extension is used. If the extension kept the
    // old callbacks, before would rise once the 0.2 s tweens ended, which is about 12 frames in.
    object.AddComponent<TavTweenScaleDriver>().OnComplete([&] { ++before; });
    image->GetGameObject().AddComponent<TavTweenColorDriver>().OnComplete([&] { ++before; });
    TavTweenExtension::TavTweenDoScale(object.GetTransform(), {2, 2, 2}, 0.2f);
    TavTweenExtension::TavTweenDoFade(*image, 0.0f, 0.2f).OnComplete([&] { ++after; });
    RunFrames(20);
    EXPECT_EQ(before, 0);
    EXPECT_EQ(after, 1);
    // The extension reuses the drivers it finds rather than stacking new ones.
    std::vector<TavTweenScaleDriver*> scales;
    object.GetComponents(scales);
    EXPECT_EQ(scales.size(), 1u);
}

struct DriverCase {
    const char* name;
    // Returns the base by reference so that one loop can chain OnComplete on different drivers.
    // The lambdas spell out the reference return type because plain deduction would return a copy,
    // and the callback would then not reach the driver on the object.
    std::function<TavTweenDriverBase&(bt::GameObject&)> start;
    std::function<bool(bt::GameObject&, bt::Image&)> onTarget;
};

bool Near(bt::Vector3 a, bt::Vector3 b) {
    // Used for the Euler angle cases, where the angles read back may differ from the target by
    // rounding; the other cases compare exactly.
    return (a - b).Magnitude() < 1e-3f;
}

TEST_F(TweenDriverTest, EveryDriverEndsOnItsTargetAndCallsBack) {
    const DriverCase cases[] = {
        {"DoMove", [](bt::GameObject& o) -> TavTweenDriverBase& {
             return o.AddComponent<TavTweenPositionDriver>().DoMove({4, 0, -2}, 0.5f); },
         [](bt::GameObject& o, bt::Image&) { return o.GetTransform().Position() == bt::Vector3{4, 0, -2}; }},
        {"DoLocalMove", [](bt::GameObject& o) -> TavTweenDriverBase& {
             return o.AddComponent<TavTweenPositionDriver>().DoLocalMove({0, 3, 0}, 0.5f); },
         [](bt::GameObject& o, bt::Image&) { return o.GetTransform().LocalPosition() == bt::Vector3{0, 3, 0}; }},
        {"DoEulerY", [](bt::GameObject& o) -> TavTweenDriverBase& {
             return o.AddComponent<TavTweenRotationDriver>().DoEulerY(90.0f, 0.5f); },
         [](bt::GameObject& o, bt::Image&) { return Near(o.GetTransform().EulerAngles(), {0, 90, 0}); }},
        {"DoLocalEuler", [](bt::GameObject& o) -> TavTweenDriverBase& {
             return o.AddComponent<TavTweenRotationDriver>().DoLocalEuler({30, 0, 45}, 0.5f); },
         [](bt::GameObject& o, bt::Image&) { return Near(o.GetTransform().LocalEulerAngles(), {30, 0, 45}); }},
        {"DoAnchorPosX", [](bt::GameObject& o) -> TavTweenDriverBase& {
             // The start position gives y a value of its own, so the end value (-50, 20) proves
             // that the x tween left y alone.
             o.GetComponent<bt::RectLayout>()->SetAnchoredPosition({10, 20});
             return o.AddComponent<TavTweenAnchorPosDriver>().DoAnchorPosX(-50.0f, 0.5f); },
         [](bt::GameObject& o, bt::Image&) {
             return o.GetComponent<bt::RectLayout>()->AnchoredPosition() == bt::Vector2{-50, 20}; }},
        {"DoColor", [](bt::GameObject& o) -> TavTweenDriverBase& {
             return o.AddComponent<TavTweenColorDriver>().DoColor(bt::Color::Red(), 0.5f); },
         [](bt::GameObject&, bt::Image& i) { return i.color == bt::Color::Red(); }},
    };
    for (const DriverCase& c : cases) {
        SCOPED_TRACE(c.name);
        bt::GameObject& object = Make();
        int calls = 0;
        c.start(object).OnComplete([&] { ++calls; });
        // A quarter of a second is half of each case's duration, so the target must not be reached
        // yet.
        RunFrames(15);
        EXPECT_FALSE(c.onTarget(object, *image));
        // 35 frames in total exceed the 30 of a 0.5 s tween and leave room for a late snap.
        RunFrames(20);
        EXPECT_TRUE(c.onTarget(object, *image));
        EXPECT_EQ(calls, 1);
    }
}

}  // namespace
