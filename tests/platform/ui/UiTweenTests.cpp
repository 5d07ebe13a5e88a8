/*
 * Runs fade, tint and move tweens on UI components through simulated frames and checks the values
 * they end on. The fixture supplies the canvas, world and frame stepping; each test starts its
 * tweens, runs past their duration and then reads the components back.
 */
#include "platform/ui/UiTweens.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/TextLabel.h"
#include "tests/platform/ui/CanvasTestWorld.h"

namespace {

using bt::Color;
using bt::Vector2;

class UiTweenTest : public CanvasTestWorld {};

TEST_F(UiTweenTest, FadesAndTintsReachTheirEndAndLeaveTheRestAlone) {
    auto& image = MakeControl<bt::Image>("Image", *canvas, bt::Rect::MinMaxRect(0, 0, 100, 100));
    auto& label = MakeControl<bt::TextLabel>("Label", *canvas, bt::Rect::MinMaxRect(0, 0, 100, 100));
    auto& group = canvas->AddComponent<bt::CanvasGroup>();
    image.color = Color{1, 0, 0, 1};
    bt::Tween::Fade(image, 0.25f, 0.5f);
    bt::Tween::Tint(label, Color{0, 0, 1, 0.5f}, 0.5f);
    bt::Tween::Fade(group, 0, 0.5f).SetEase(bt::Ease::Linear);

    // Fifteen frames are half of the 0.5 s tween, so a frame lasts 1/60 s. Only the group's tween
    // is set to linear, which makes its halfway value predictable.
    RunFrames(15);
    EXPECT_NEAR(group.alpha, 0.5f, 1e-4f);
    RunFrames(16);

    EXPECT_EQ(image.color, (Color{1, 0, 0, 0.25f})) << "a fade keeps the colour";
    EXPECT_EQ(label.color, (Color{0, 0, 1, 0.5f}));
    EXPECT_FLOAT_EQ(group.alpha, 0);
}

TEST_F(UiTweenTest, AnAnchoredMoveEndsRelativeToTheAnchorsEvenAfterTheScreenChanges) {
    auto& layout = *MakeElement("Panel", *canvas, bt::Rect::MinMaxRect(0, 0, 100, 100)).GetComponent<bt::RectLayout>();
    layout.anchorMin = layout.anchorMax = {1, 1};
    layout.SetAnchoredPosition({-50, -50});
    bt::Tween::AnchoredMove(layout, {-50, -150}, 1);

    RunFrames(30);
    world.GetScreen().SetSize(800, 1000);
    RunFrames(31);

    EXPECT_TRUE(bt::ApproxEqual(layout.AnchoredPosition(), {-50, -150}, 1e-3f));
    // The anchor (1, 1) now lies at (800, 1000), and adding (-50, -150) gives (750, 850).
    EXPECT_TRUE(bt::ApproxEqual(layout.GetTransform().Position().XY(), {750, 850}, 1e-3f));
}

}  // namespace
