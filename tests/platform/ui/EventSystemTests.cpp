/*
 * Drives the event system with scripted pointer input and checks what is hit, clicked and
 * selected. The raycast tests compare the names of the graphics under a point, topmost first,
 * while objects are switched off, reordered, grouped or moved to other canvases. The button tests
 * send presses and releases through the same path and count listener calls, or call Click
 * directly. Pointer steps take effect in the frame that the helper runs, so results can be read
 * right after it. The fixtures lay out fixed rectangles, and the test points are chosen to fall
 * inside or outside them.
 */
#include "platform/ui/EventSystem.h"

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ControlCentre.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "tests/platform/ui/CanvasTestWorld.h"

namespace {

using bt::Rect;
using bt::Vector2;

// A panel with two overlapping boxes; A holds a small badge, B comes after A.
class RaycastTest : public CanvasTestWorld {
public:
    // These accessors are public because the lambdas in the case table stand outside the class and
    // could not reach the protected pointers.
    bt::Image& A() { return *a; }
    bt::Image& B() { return *b; }
    bt::Image& Panel() { return *panel; }

protected:
    void SetUp() override {
        CanvasTestWorld::SetUp();
        panel = &MakeControl<bt::Image>("Panel", *canvas, Rect::MinMaxRect(100, 100, 700, 500));
        a = &MakeControl<bt::Image>("A", panel->GetGameObject(), Rect::MinMaxRect(150, 150, 350, 350));
        badge = &MakeControl<bt::Image>("Badge", a->GetGameObject(), Rect::MinMaxRect(160, 160, 200, 200));
        b = &MakeControl<bt::Image>("B", panel->GetGameObject(), Rect::MinMaxRect(250, 250, 450, 450));
    }

    // Joins the names in hit order with spaces, so one string comparison checks both which
    // graphics were hit and their order. No hit gives an empty string.
    std::string HitsAt(Vector2 point) {
        std::vector<bt::Graphic*> hits;
        events->RaycastAll(point, hits);
        std::string names;
        for (bt::Graphic* hit : hits) names += (names.empty() ? "" : " ") + hit->GetGameObject().Name();
        return names;
    }

    bt::Image* panel = nullptr;
    bt::Image* a = nullptr;
    bt::Image* badge = nullptr;
    bt::Image* b = nullptr;
};

TEST_F(RaycastTest, ListsTheGraphicsUnderThePointTopmostFirst) {
    EXPECT_EQ(HitsAt({300, 300}), "B A Panel") << "a later sibling is drawn over an earlier one";
    EXPECT_EQ(HitsAt({180, 180}), "Badge A Panel") << "a child is drawn over its parent";
    // B spans 400 in x but starts at y 250, and A ends at x 350, so just the panel is left.
    EXPECT_EQ(HitsAt({400, 200}), "Panel");
    EXPECT_EQ(HitsAt({50, 50}), "");
}

struct SkipCase {
    std::string name;
    // Applied to the finished scene right before the raycast, with no frame in between, so the
    // change has to count at once.
    std::function<void(RaycastTest&)> change;
    Vector2 point;
    std::string hits;
};

class RaycastSkipTest : public RaycastTest, public ::testing::WithParamInterface<SkipCase> {};

// At (180, 180) the unchanged scene gives "Badge A Panel", at (300, 300) "B A Panel"; each case
// shows what its change takes out or reorders. Switching off A's object or putting a group on A
// also removes the badge below it, while disabling just A's image leaves the badge.
const SkipCase kSkipCases[] = {
    {"InactiveObjectWithItsChildren", [](RaycastTest& t) { t.A().GetGameObject().SetActive(false); }, {180, 180}, "Panel"},
    {"DisabledGraphicButNotItsChildren", [](RaycastTest& t) { t.A().SetEnabled(false); }, {180, 180}, "Badge Panel"},
    {"GraphicThatIsNoRaycastTarget", [](RaycastTest& t) { t.B().raycastTarget = false; }, {300, 300}, "A Panel"},
    {"GroupThatBlocksNoRaycasts",
     [](RaycastTest& t) { t.A().GetGameObject().AddComponent<bt::CanvasGroup>().blocksRaycasts = false; },
     {180, 180}, "Panel"},
    {"GroupOnTheParentReachesEveryChild",
     [](RaycastTest& t) { t.Panel().GetGameObject().AddComponent<bt::CanvasGroup>().blocksRaycasts = false; },
     {300, 300}, ""},
    {"DisabledGroupDoesNotBlock",
     [](RaycastTest& t) {
         auto& group = t.A().GetGameObject().AddComponent<bt::CanvasGroup>();
         group.blocksRaycasts = false;
         // A disabled group counts as absent, so its blocksRaycasts = false has no effect and the
         // full list comes back.
         group.SetEnabled(false);
     },
     {180, 180}, "Badge A Panel"},
    {"MovedToTheBackBySiblingIndex", [](RaycastTest& t) { t.B().GetTransform().SetSiblingIndex(0); }, {300, 300}, "A B Panel"},
};

TEST_P(RaycastSkipTest, LeavesOut) {
    GetParam().change(*this);
    EXPECT_EQ(HitsAt(GetParam().point), GetParam().hits);
}

INSTANTIATE_TEST_SUITE_P(Cases, RaycastSkipTest, ::testing::ValuesIn(kSkipCases),
                         [](const auto& info) { return info.param.name; });

// The orders are 1, 0 for the fixture's canvas and -1. Backdrop is made last and still comes last
// in the list, so sorting order outweighs creation order.
TEST_F(RaycastTest, ACanvasOfHigherOrderIsHitFirstWhateverWasMadeFirst) {
    bt::GameObject& overlay = MakeCanvas("Overlay", 1);
    MakeControl<bt::Image>("Popup", overlay, Rect::MinMaxRect(280, 280, 320, 320));
    bt::GameObject& under = MakeCanvas("Under", -1);
    MakeControl<bt::Image>("Backdrop", under, Rect::MinMaxRect(0, 0, 800, 600));

    EXPECT_EQ(HitsAt({300, 300}), "Popup B A Panel Backdrop");
}

// A dialog made inside the panel it covers, before the box it must come up over.
TEST_F(RaycastTest, ANestedCanvasOverridingSortingIsHitInItsOwnTurn) {
    bt::GameObject& dialog = MakeElement("Dialog", Panel().GetGameObject(), Rect::MinMaxRect(280, 280, 320, 320));
    dialog.AddComponent<bt::Image>();
    // First among the panel's children, the dialog is drawn before A and B and so is hit after
    // them, but still ahead of the panel, its parent.
    dialog.GetTransform().SetSiblingIndex(0);
    auto& layer = dialog.AddComponent<bt::Canvas>();
    EXPECT_EQ(HitsAt({300, 300}), "B A Dialog Panel") << "without overriding, it only groups";

    layer.overrideSorting = true;
    // Order 1 lifts the dialog above the whole surrounding canvas, which has order 0. Its place
    // among its siblings no longer matters.
    layer.sortingOrder = 1;
    EXPECT_EQ(HitsAt({300, 300}), "Dialog B A Panel");
    Panel().GetGameObject().AddComponent<bt::CanvasGroup>().blocksRaycasts = false;
    EXPECT_EQ(HitsAt({300, 300}), "") << "a group above the layer still reaches it";
}

TEST_F(RaycastTest, PointerOverATargetIsKnownFromTheFrameItMovesThere) {
    MovePointer({300, 300});
    EXPECT_TRUE(events->IsPointerOverGameObject());
    MovePointer({50, 50});
    EXPECT_FALSE(events->IsPointerOverGameObject());
    // Hiding A takes its badge along. The point then lies on the panel alone, which is still shown
    // but is no raycast target, so the pointer counts as over nothing.
    b->GetGameObject().SetActive(false);
    a->GetGameObject().SetActive(false);
    panel->raycastTarget = false;
    MovePointer({300, 300});
    EXPECT_FALSE(events->IsPointerOverGameObject());
}

TEST_F(RaycastTest, TheCurrentEventSystemIsTheOneEnabledLast) {
    EXPECT_EQ(bt::EventSystem::Current(), events);
    auto& second = world.CreateObject("Second").AddComponent<bt::EventSystem>();
    EXPECT_EQ(bt::EventSystem::Current(), &second);
    // Disabling the newer system hands the role back to the earlier one, which stayed enabled all
    // along.
    second.SetEnabled(false);
    EXPECT_EQ(bt::EventSystem::Current(), events);
}

// Inside the button (100 to 300 by 100 to 200) but outside its label (150 to 250 by 130 to 170),
// so the press lands on the button's own image.
constexpr Vector2 kOnButton{120, 110};
constexpr Vector2 kOnLabel{200, 150};
constexpr Vector2 kOnOther{600, 150};
constexpr Vector2 kOnNothing{400, 400};

class ButtonTest : public CanvasTestWorld {
protected:
    void SetUp() override {
        CanvasTestWorld::SetUp();
        button = &MakeControl<bt::Button>("Button", *canvas, Rect::MinMaxRect(100, 100, 300, 200));
        // Gives the button a graphic over its full rect, so that points beside the label have
        // something to hit.
        button->GetGameObject().AddComponent<bt::Image>();
        label = &MakeControl<bt::TextLabel>("Label", button->GetGameObject(), Rect::MinMaxRect(150, 130, 250, 170));
        other = &MakeControl<bt::Image>("Other", *canvas, Rect::MinMaxRect(500, 100, 700, 200));
        // Added without a key, so RemoveClickListeners leaves it in place and `clicks` keeps
        // counting in the listener tests.
        button->AddClickListener([this] { ++clicks; });
    }

    bt::Button* button = nullptr;
    bt::TextLabel* label = nullptr;
    bt::Image* other = nullptr;
    int clicks = 0;
};

struct ClickCase {
    std::string name;
    // Runs on the button before the press, so it holds for the whole click.
    std::function<void(bt::Button&)> change;
    Vector2 press;
    Vector2 release;
    int clicks;
};

class ButtonClickTest : public ButtonTest, public ::testing::WithParamInterface<ClickCase> {};

// Press and release may hit different graphics as long as both belong to the button: down on the
// label and up on the button's face still makes one click. Starting or ending outside it makes
// none.
const ClickCase kClickCases[] = {
    {"PressAndReleaseOnIt", [](bt::Button&) {}, kOnButton, kOnButton, 1},
    {"PressAndReleaseOnItsLabel", [](bt::Button&) {}, kOnLabel, kOnLabel, 1},
    {"ReleasedElsewhereOnIt", [](bt::Button&) {}, kOnLabel, kOnButton, 1},
    {"ReleasedOffIt", [](bt::Button&) {}, kOnButton, kOnNothing, 0},
    {"PressedOffItReleasedOnIt", [](bt::Button&) {}, kOnOther, kOnButton, 0},
    {"NotInteractable", [](bt::Button& b) { b.interactable = false; }, kOnButton, kOnButton,
     0},
    {"InAGroupThatIsNotInteractable",
     [](bt::Button& b) { b.GetGameObject().AddComponent<bt::CanvasGroup>().interactable = false; },
     kOnButton, kOnButton, 0},
    {"ComponentDisabled", [](bt::Button& b) { b.SetEnabled(false); }, kOnButton, kOnButton,
     0},
    {"CoveredByALaterSibling",
     [](bt::Button& b) {
         // Made last under the button's parent, the cover is drawn over the button. At 800 x 600
         // around (400, 300) it fills the screen and takes the press, and as a sibling it passes
         // nothing on to the button.
         auto& cover = b.GetGameObject().GetWorld().CreateObject("Cover", b.GetTransform().Parent());
         cover.AddComponent<bt::RectLayout>().sizeDelta = {800, 600};
         cover.GetTransform().SetPosition({400, 300, 0});
         cover.AddComponent<bt::Image>();
     },
     kOnButton, kOnButton, 0},
};

TEST_P(ButtonClickTest, ClicksOnlyOnPressAndReleaseOverItWhileInteractable) {
    GetParam().change(*button);
    Press(GetParam().press);
    EXPECT_EQ(clicks, 0) << "a press alone clicks nothing";
    Release(GetParam().release);
    EXPECT_EQ(clicks, GetParam().clicks);
}

INSTANTIATE_TEST_SUITE_P(Cases, ButtonClickTest, ::testing::ValuesIn(kClickCases),
                         [](const auto& info) { return info.param.name; });

TEST_F(ButtonTest, PressAndReleaseInOneFrameClick) {
    // Both calls sit in one step and so reach the input in a single poll. Tap would spread them
    // over two frames.
    script.Next([](bt::Input& input) {
        input.PointerPress(kOnButton);
        input.PointerRelease();
    });
    RunFrames(1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, TurningNonInteractableDuringThePressCancelsTheClick) {
    Press(kOnButton);
    button->interactable = false;
    Release(kOnButton);
    // Set back after the release has been handled, so the button was unusable at the moment that
    // decides the click.
    button->interactable = true;
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, APressSelectsTheControlAndAPressOnNoControlClearsTheSelection) {
    // The label takes the hit, but the selection goes to the button above it.
    Tap(kOnLabel);
    EXPECT_EQ(events->CurrentSelectedGameObject(), &button->GetGameObject());
    Tap(kOnOther);
    EXPECT_EQ(events->CurrentSelectedGameObject(), nullptr) << "an image is no control";
    // Selects the button again so that the next press has a selection to clear. That one is a bare
    // press, which shows that clearing does not wait for the release.
    Tap(kOnButton);
    Press(kOnNothing);
    EXPECT_EQ(events->CurrentSelectedGameObject(), nullptr) << "the empty canvas";
    Release(kOnNothing);

    button->interactable = false;
    Tap(kOnButton);
    EXPECT_EQ(events->CurrentSelectedGameObject(), nullptr) << "a control that cannot be used is not selected";
}

TEST_F(ButtonTest, ClickRunsTheListenersOnlyWhileInteractable) {
    button->Click();
    EXPECT_EQ(clicks, 1);
    button->interactable = false;
    button->Click();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ListenersAreRemovedByTheirKeyAndKeylessOnesStay) {
    int owned = 0;
    // The key is a pointer, so the address of a local serves as one. Both listeners share it and
    // go together.
    const int owner = 0;
    button->AddClickListener([&] { ++owned; }, &owner);
    button->AddClickListener([&] { ++owned; }, &owner);
    button->Click();
    EXPECT_EQ(owned, 2);

    button->RemoveClickListeners(&owner);
    // Null matches no listener; it does not stand for the ones added without a key.
    button->RemoveClickListeners(nullptr);
    button->Click();
    EXPECT_EQ(owned, 2);
    EXPECT_EQ(clicks, 2) << "the keyless listener is still there";
}

// A click runs the listeners that were there when it began. The first click calls "once" and
// "after": removing the first does not skip the second, and the added one waits for the next
// click, where it comes last.
TEST_F(ButtonTest, AListenerMayRemoveItselfOrAddAnotherWhileTheClickRuns) {
    std::vector<std::string> calls;
    const int once = 0;
    button->AddClickListener(
        [&] {
            calls.push_back("once");
            // The listener still uses its captures after this call, so the button has to keep it
            // alive until it returns.
            button->RemoveClickListeners(&once);
            button->AddClickListener([&] { calls.push_back("added"); });
        },
        &once);
    button->AddClickListener([&] { calls.push_back("after"); });

    button->Click();
    EXPECT_EQ(calls, (std::vector<std::string>{"once", "after"}));
    button->Click();
    EXPECT_EQ(calls, (std::vector<std::string>{"once", "after", "after", "added"}));
}

TEST_F(ButtonTest, ScriptedClicksFindTheScreenCentreOfAControlByItsPath) {
    const auto centre = bt::ScreenCentreOfControl("[UI]/Button/Label");
    ASSERT_TRUE(centre.has_value());
    EXPECT_TRUE(ApproxEqual(*centre, {200, 150}));

    // The pivot moves to the lower left while the position stays at (200, 150), so the 100 x 40
    // rect now spans 200 to 300 by 150 to 190, with its centre at (250, 170).
    label->GetGameObject().GetComponent<bt::RectLayout>()->pivot = {0, 0};
    EXPECT_TRUE(ApproxEqual(*bt::ScreenCentreOfControl("[UI]/Button/Label"), {250, 170})) << "the rect, not the pivot";

    EXPECT_FALSE(bt::ScreenCentreOfControl("[UI]/Missing").has_value());
    // The label itself stays switched on; an inactive parent is enough to hide it from the search.
    button->GetGameObject().SetActive(false);
    EXPECT_FALSE(bt::ScreenCentreOfControl("[UI]/Button/Label").has_value()) << "an inactive control is none";
}

}  // namespace
