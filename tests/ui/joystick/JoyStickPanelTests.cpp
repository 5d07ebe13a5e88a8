/*
 * Drives the on-screen joystick with scripted pointer input and checks what it draws, which
 * offsets its listeners receive and what a press does to the rest of the UI. Most tests call Boot
 * first, which builds the canvas, the panels and the joystick and runs one frame, so offsets
 * already holds an entry. Press, MoveTo, Release and Tap then each queue input and run one frame.
 * Pointer positions are screen pixels, while offsets and anchored positions are canvas units; on a
 * 1080-wide screen the two agree. The two build tests skip Boot to see which canvas the joystick
 * picks by itself.
 */
#include <optional>
#include <ostream>
#include <string>

#include "framework/JoyStickLink.h"
#include "framework/PlayerPrefsHelp.h"
#include "platform/ui/ControlCentre.h"
#include "platform/ui/Image.h"
#include "tests/ui/joystick/JoystickWorld.h"
#include "ui/panels/MainPanel.h"
#include "ui/panels/UpgradePanel.h"

namespace {

using ZOLVEK::Manager::UIManager;
using ZOLVEK::UIFramework::MainPanel;
using ZOLVEK::UIFramework::UpgradePanel;

// Allows a thousandth of difference on each axis and prints the other axis on failure, so one
// failed line shows the whole point.
void ExpectNear(bt::Vector2 actual, bt::Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << "y " << actual.y;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << "x " << actual.x;
}

using JoyStickPanelTest = JoystickWorld;

TEST_F(JoyStickPanelTest, StartsIdleAndHiddenAndIsThePanel) {
    Boot();
    EXPECT_EQ(JoyStickPanel::Panel(), joystick);
    EXPECT_FALSE(joystick->_down());
    EXPECT_FALSE(Back().ActiveSelf());
    EXPECT_FALSE(Clone().ActiveSelf());
    EXPECT_EQ(Clone().GetComponent<bt::Image>()->Alpha(), 0.0f) << "the clone only marks the finger";
    // The single frame run by Boot has called the listener once, with zero, although no finger is
    // down.
    ASSERT_EQ(offsets.size(), 1u);
    EXPECT_EQ(offsets.back(), bt::Vector2::Zero());
}

TEST_F(JoyStickPanelTest, PressAndReleaseInOneFrameLeaveItIdle) {
    Boot();
    // Both events reach the input in the same frame, so the checks see the state after the press
    // and the release were handled together.
    Tap(kOpenGround);
    EXPECT_FALSE(joystick->_down());
    EXPECT_FALSE(Drawn());
    EXPECT_EQ(offsets.back(), bt::Vector2::Zero());
}

TEST_F(JoyStickPanelTest, PressPutsTheBaseUnderTheFingerAndShowsIt) {
    Boot();
    Press(kOpenGround);
    EXPECT_TRUE(joystick->_down());
    EXPECT_TRUE(Drawn());
    const bt::Vector2 back = Back().GetComponent<bt::RectLayout>()->AnchoredPosition();
    // Anchored positions count from the canvas centre, (540, 960) here, so a press at (540, 700)
    // must put the base at (0, -260).
    ExpectNear(back, kOpenGround - bt::Vector2{540, 960});
    ExpectNear(offsets.back(), bt::Vector2::Zero());

    Release();
    EXPECT_FALSE(joystick->_down());
    EXPECT_FALSE(Drawn());
    EXPECT_EQ(offsets.back(), bt::Vector2::Zero());
}

// One drag and its outcome. The stick is drawn at most 50 units from the centre of the base, and
// the base follows only a finger that has gone beyond that rim.
struct DragCase {
    const char* name;
    bt::Vector2 finger;  // from where the press began, canvas units
    // The finger offset cut to a length of 50: (-120, -160) is 200 long, so it shrinks by 50 / 200
    // to (-30, -40).
    bt::Vector2 stickDrawnAt;
    // True only for drags longer than 50 units; (30, -40) is exactly 50 long and leaves the base
    // where it is.
    bool baseCreeps;
    // GoogleTest finds this by its name and prints the case name in failures instead of the raw
    // bytes.
    friend void PrintTo(const DragCase& c, std::ostream* out) { *out << c.name; }
};

class JoyStickDragTest : public JoystickWorld, public ::testing::WithParamInterface<DragCase> {};

TEST_P(JoyStickDragTest, OffsetIsTheFingerAndTheStickStaysInsideTheRim) {
    const DragCase& drag = GetParam();
    Boot();
    Press(kOpenGround);
    MoveTo(kOpenGround + drag.finger);

    // Listeners get the full finger offset even beyond the rim; only the drawn stick is cut. The
    // offset is also taken before the press point creeps in this frame, or {80, 0} would arrive as
    // about 73.33.
    ExpectNear(offsets.back(), drag.finger);
    ExpectNear(Stick().AnchoredPosition(), drag.stickDrawnAt);
    const bt::Vector3 down = joystick->DownPosition();
    if (drag.baseCreeps) {
        // A sixtieth of a second at a follow speed of 5 closes a twelfth of the gap.
        const bt::Vector2 expected = kOpenGround + drag.finger * (5.0f / 60.0f);
        // For {80, 0} the press point moves by 80 / 12, from x 540 to about 546.67.
        EXPECT_NEAR(down.x, expected.x, 1e-3f);
        EXPECT_NEAR(down.y, expected.y, 1e-3f);
    } else {
        // Compared exactly, because a finger inside the rim must not move the press point at all.
        EXPECT_EQ(down, (bt::Vector3{kOpenGround.x, kOpenGround.y, 0}));
    }

    // The base follows the press point on the next frame.
    MoveTo(kOpenGround + drag.finger);
    const bt::Vector2 back = Back().GetComponent<bt::RectLayout>()->AnchoredPosition();
    const bool baseMoved = (back - (kOpenGround - bt::Vector2{540, 960})).Magnitude() > 1e-3f;
    EXPECT_EQ(baseMoved, drag.baseCreeps);
}

// The last argument turns the case names into test names, so they have to be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Fingers, JoyStickDragTest,
    ::testing::Values(DragCase{"EightyRight", {80, 0}, {50, 0}, true},
                      DragCase{"ThirtyRight", {30, 0}, {30, 0}, false},
                      DragCase{"OnTheRim", {30, -40}, {30, -40}, false},
                      DragCase{"FarDownLeft", {-120, -160}, {-30, -40}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(JoyStickPanelTest, FirstPressStoresTheKeyAndTakesTheHintAwayOnlyOnce) {
    Boot();
    auto* main = UIManager::Instance()->Get<MainPanel>();
    ASSERT_NE(main, nullptr);
    ASSERT_FALSE(PlayerPrefsHelp::Exist("FirstPlay"));
    EXPECT_TRUE(main->TapText->GetGameObject().ActiveSelf()) << "a new player sees the hint";

    Tap(kOpenGround);
    EXPECT_EQ(PlayerPrefsHelp::GetInt("FirstPlay", 0), 1);
    EXPECT_FALSE(main->TapText->GetGameObject().ActiveSelf());

    // 7 differs from the 1 that a first press stores, so a second write would show. The hint is
    // put back by hand for the same reason: a second hiding would show too.
    PlayerPrefsHelp::Save("FirstPlay", 7);
    main->ShowTapToStart(true);
    Tap(kOpenGround);
    EXPECT_EQ(PlayerPrefsHelp::GetInt("FirstPlay", 0), 7) << "later presses find the key and leave it";
    EXPECT_TRUE(main->TapText->GetGameObject().ActiveSelf());
}

TEST_F(JoyStickPanelTest, AStoredKeyKeepsTheHintAwayFromTheStart) {
    // Saved before Boot, because the panel decides about the hint while it is being set up.
    PlayerPrefsHelp::Save("FirstPlay", 1);
    Boot();
    auto* main = UIManager::Instance()->Get<MainPanel>();
    ASSERT_NE(main, nullptr);
    EXPECT_FALSE(main->TapText->GetGameObject().ActiveSelf());
}

TEST_F(JoyStickPanelTest, OnAnAdSizedScreenItSteersWithoutBeingDrawn) {
    Boot(1200, 1500);  // height to width exactly 1.25; the canvas is 1080 x 1350 units
    // About 1.11 pixels to a unit. The finger therefore moves 80 * 1.11, about 88.9 pixels, for
    // the offset to come out as 80 units.
    const float unit = 1200.0f / 1080.0f;
    const bt::Vector2 at{600, 500};
    Press(at);
    MoveTo(at + bt::Vector2{80, 0} * unit);
    EXPECT_TRUE(joystick->_down());
    EXPECT_FALSE(Back().ActiveSelf());
    EXPECT_FALSE(Clone().ActiveSelf());
    ExpectNear(offsets.back(), {80, 0});
    ExpectNear(Stick().AnchoredPosition(), {50, 0});
}

TEST_F(JoyStickPanelTest, DisablingMidDragStopsItUntilTheNextPress) {
    Boot();
    Press(kOpenGround);
    MoveTo(kOpenGround + bt::Vector2{80, 0});
    // Switching the object off ends the drag within this call: the three checks below run without
    // another frame.
    joystick->GetGameObject().SetActive(false);
    EXPECT_FALSE(joystick->_down());
    EXPECT_EQ(joystick->DownPosition(), bt::Vector3::Zero());
    EXPECT_FALSE(Drawn());

    const size_t before = offsets.size();
    MoveTo(kOpenGround + bt::Vector2{90, 0});
    EXPECT_EQ(offsets.size(), before) << "a switched-off joystick tells nobody anything";

    joystick->GetGameObject().SetActive(true);
    MoveTo(kOpenGround + bt::Vector2{100, 0});
    EXPECT_FALSE(joystick->_down()) << "the finger is still down, but that press is over";
    EXPECT_FALSE(Drawn());
    // Once it is switched on again the joystick reports every frame as before, but with zero until
    // a new press.
    EXPECT_EQ(offsets.back(), bt::Vector2::Zero());

    Release();
    // A fresh press after the release works normally, so being switched off leaves no lasting
    // block.
    Press(kOpenGround);
    EXPECT_TRUE(joystick->_down());
}

// Whatever covers the press point, the joystick stays put, and the release still runs.
struct CoveredCase {
    const char* name;
    // When false, no event system is created, and then even a press on open ground is refused.
    bool withEventSystem;
    const char* control;  // scene path of the control pressed; null for open ground
    friend void PrintTo(const CoveredCase& c, std::ostream* out) { *out << c.name; }
};

class JoyStickCoveredPressTest : public JoystickWorld, public ::testing::WithParamInterface<CoveredCase> {};

TEST_P(JoyStickCoveredPressTest, APressOnTheUiDoesNotPlaceTheJoystick) {
    const CoveredCase& covered = GetParam();
    Boot(1080, 1920, covered.withEventSystem);
    bt::Vector2 at = kOpenGround;
    if (covered.control) {
        // Looked up after Boot, since the control has to exist by then. An empty result ends the
        // test before it is dereferenced.
        const std::optional<bt::Vector2> centre = bt::ScreenCentreOfControl(covered.control);
        ASSERT_TRUE(centre) << covered.control;
        at = *centre;
    }
    Press(at);
    EXPECT_FALSE(joystick->_down());
    EXPECT_FALSE(Drawn());
    EXPECT_EQ(offsets.back(), bt::Vector2::Zero());
    EXPECT_FALSE(PlayerPrefsHelp::Exist("FirstPlay")) << "the first valid press is yet to come";
    // Dragging away from the refused press must not start the joystick late.
    MoveTo(at + bt::Vector2{80, 0});
    EXPECT_EQ(offsets.back(), bt::Vector2::Zero());
    Release();
    EXPECT_FALSE(joystick->_down());
}

INSTANTIATE_TEST_SUITE_P(Presses, JoyStickCoveredPressTest,
                         ::testing::Values(CoveredCase{"OnTheSettingsGear", true, "[UI]/Setting/SettingBtn"},
                                           CoveredCase{"WithoutAnEventSystem", false, nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(JoyStickPanelTest, APressSlidesTheOpenUpgradePanelOut) {
    Boot();
    auto* upgrade = UIManager::Instance()->Get<UpgradePanel>();
    ASSERT_NE(upgrade, nullptr);
    upgrade->Show();
    // Seventy frames, about 1.17 s, let the slide-in finish, so the panel rests at x 0 before the
    // tap.
    RunFrames(70);
    ASSERT_TRUE(UpgradePanel::active);
    EXPECT_NEAR(upgrade->Rect->AnchoredPosition().x, 0.0f, 1e-3f);

    Tap(kOpenGround);
    EXPECT_FALSE(UpgradePanel::active) << "cleared as the slide-out starts";
    EXPECT_TRUE(upgrade->sceneObject->ActiveSelf());
    // The object stays switched on while it slides; 61 frames later it is off and parked one
    // canvas width, 1080 units, to the right.
    RunFrames(61);
    EXPECT_FALSE(upgrade->sceneObject->ActiveSelf());
    EXPECT_NEAR(upgrade->Rect->AnchoredPosition().x, 1080.0f, 1e-3f);
}

TEST_F(JoyStickPanelTest, AnUpgradePanelShownAgainDuringItsSlideOutStaysShown) {
    Boot();
    auto* upgrade = UIManager::Instance()->Get<UpgradePanel>();
    ASSERT_NE(upgrade, nullptr);
    upgrade->Show();
    RunFrames(70);
    Tap(kOpenGround);
    // The slide-out needs up to 61 frames, so after 30 it is still under way when Show is called
    // again. The 90 frames that follow run past the moment it would have ended, which would expose
    // a late switch-off.
    RunFrames(30);
    upgrade->Show();
    RunFrames(90);
    EXPECT_TRUE(UpgradePanel::active);
    EXPECT_TRUE(upgrade->sceneObject->ActiveSelf()) << "the overtaken slide-out must not switch it off";
    EXPECT_NEAR(upgrade->Rect->AnchoredPosition().x, 0.0f, 1e-3f);
}

TEST_F(JoyStickPanelTest, ListenersRegisteredInAChainAllHearEveryFrame) {
    Boot();
    int first = 0;
    int second = 0;
    // The call returns something that takes a further registration, and the second listener must
    // not replace the first. Both are called once a frame even though no finger is down.
    joystick->OnJoyStickInput([&](bt::Vector2) { ++first; }).OnJoyStickInput([&](bt::Vector2) { ++second; });
    RunFrames(3);
    EXPECT_EQ(first, 3);
    EXPECT_EQ(second, 3);
}

TEST_F(JoyStickPanelTest, TheLinkTellsGameCodeWhatTheStickDoesUntilTheListenerIsGone) {
    Boot();
    JoyStickLink& link = JoyStickLink::Current();
    EXPECT_EQ(link.Panel(), &joystick->GetGameObject());
    bt::GameObject& worker = world.CreateObject("Worker");
    std::vector<bt::Vector2> heard;
    // The worker's component is passed as the owner of this listener; destroying the worker is
    // what ends the registration further down.
    link.OnJoyStickInput(worker.AddComponent<bt::RectLayout>(),
                         [&](bt::Vector2 offset) { heard.push_back(offset); });
    // Drops what was recorded since Boot, so both lists begin with the same frame and can be
    // compared whole.
    offsets.clear();

    Press({540, 700});
    EXPECT_TRUE(link.Down());
    MoveTo({560, 700});
    Release();
    EXPECT_FALSE(link.Down());
    EXPECT_EQ(heard, offsets) << "game code hears exactly what the joystick's own listeners hear";
    ASSERT_GE(heard.size(), 2u);
    // Entry 0 comes from the press frame and entry 1 from the move of 20 units to the right.
    EXPECT_GT(heard[1].x, 0.0f) << "the drag to the right";

    world.Destroy(worker);
    // A frame passes before the count is taken, so the test does not demand that the listener is
    // gone within the Destroy call itself.
    RunFrames(1);
    const std::size_t before = heard.size();
    Press({540, 700});
    EXPECT_EQ(heard.size(), before) << "dropped with its owner";
}

TEST_F(JoyStickPanelTest, CanvasSizeIsTheSurroundingCanvasMeasuredOnce) {
    // Half a pixel to a unit: 540 x 960 pixels make a canvas of 1080 x 1920 units.
    Boot(540, 960);
    ExpectNear(joystick->CanvasSize(), {1080, 1920});
    // This screen would make the canvas 2400 units high; reading 1920 afterwards shows that the
    // first measurement is kept.
    world.GetScreen().SetSize(1080, 2400);
    RunFrames(1);
    ExpectNear(joystick->CanvasSize(), {1080, 1920});
}

// For tests that build the joystick without Boot. The joystick member stays null in them, so
// Back(), Clone(), Stick() and Drawn() must not be used here.
class JoyStickBuildTest : public JoystickWorld {};

TEST_F(JoyStickBuildTest, WithoutARootItBuildsOnAStandardCanvasWhenThereIsNone) {
    world.GetScreen().SetSize(1500, 2668);
    // The flag decides whether the joystick's images are visible: false gives them alpha 0, while
    // the next test passes true and finds the stick at alpha 1.
    JoyStickPanel* made = JoyStickPanel::GetJoyStickPanel(false);
    ASSERT_NE(made, nullptr);
    bt::Transform* parent = made->GetTransform().Parent();
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(parent->Owner().Name(), "StandardCanvas");
    // 1500 x 2668 pixels at two pixels to a unit.
    ExpectNear(made->CanvasSize(), {750, 1334});
    EXPECT_EQ(JoyStickPanel::Panel(), made);
    for (const char* path : {"JoyStickBack", "JoyStickBack/Stick"})
        EXPECT_EQ(made->GetTransform().Find(path)->Owner().GetComponent<bt::Image>()->Alpha(), 0.0f) << path;
    for (const auto& error : assets.Errors()) ADD_FAILURE() << error.ToString();
}

TEST_F(JoyStickBuildTest, WithoutARootItJoinsTheCanvasThereIs) {
    MakeUiRoot();
    RunFrames(1);
    JoyStickPanel* made = JoyStickPanel::GetJoyStickPanel(true);
    ASSERT_NE(made, nullptr);
    // The canvas made by MakeUiRoot is reused, so no second one is created next to it.
    EXPECT_EQ(made->GetTransform().Parent(), &uiRoot->GetTransform());
    EXPECT_EQ(made->GetTransform().Find("JoyStickBack/Stick")->Owner().GetComponent<bt::Image>()->Alpha(), 1.0f);
}

}  // namespace
