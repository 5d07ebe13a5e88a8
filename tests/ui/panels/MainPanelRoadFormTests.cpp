/*
 * Follows the road-name form from opening to closing. A paved road without a stored name opens it
 * as the road starts; keys then type text, and the worker is held until the form stands at full
 * size. Confirming or closing releases the keys and gives a road that shows no name the name of
 * its object. The tests call Boot before PavedRoad(), since the road needs the panel to ask for
 * its name.
 */
#include <optional>
#include <string>

#include "framework/PlayerPrefsHelp.h"
#include "platform/input/Key.h"
#include "platform/ui/EventSystem.h"
#include "tests/platform/ui/CanvasTestWorld.h"
#include "tests/ui/panels/RoadFormWorld.h"
#include "world/roads/RoadNamePrompt.h"

namespace {

using ZOLVEK::UIFramework::MainPanel;

class RoadFormTest : public RoadFormWorld {
protected:
    // Road7, stored as asphalt without a name, so it asks for one as it starts.
    Road& PavedRoad() {
        // Saved before the road is made, because the road reads its state as it starts. The name
        // itself is stored under the same key with "_Name" added.
        PlayerPrefsHelp::Save("0Road7", 1);
        Road& road = MakeRoad("Road7");
        // The road starts in this frame, so the form is already requested when the helper returns.
        RunFrames(1);
        return road;
    }
};

TEST_F(RoadFormTest, APavedRoadWithoutANameOpensTheFormAndTheWorkerWaitsUntilItStands) {
    Boot();
    EXPECT_TRUE(MainPanel::roadNamespaceActive) << "counts as open from the start";
    EXPECT_EQ(FormScale(), 0.0f);
    Road& road = PavedRoad();

    EXPECT_EQ(main->road.Get(), &road);
    EXPECT_TRUE(RoadNamePrompt::Current().IsOpen());
    EXPECT_TRUE(KeysTypeText());
    EXPECT_TRUE(main->ConfettiBlastRainbow->IsPlaying());
    EXPECT_FALSE(WorkerMoves());
    // 45 frames are 0.75 s and thus inside the one-second wait; the scale has to be zero still,
    // and the worker held.
    RunFrames(45);
    EXPECT_EQ(FormScale(), 0.0f) << "the form waits a second";
    EXPECT_FALSE(WorkerMoves());
    // FramesToStand counts from the opening, so the 45 frames already run are taken off.
    RunFrames(FramesToStand - 45);
    EXPECT_FLOAT_EQ(FormScale(), 1.0f);
    EXPECT_TRUE(WorkerMoves());
}

struct ConfirmCase {
    const char* name;
    const char* typed;
    // Expected both on the road's label and in the stored name.
    const char* shown;
    bool byReturn;  // Enter on the keyboard, else the button
};

class RoadFormConfirmTest : public RoadFormTest, public ::testing::WithParamInterface<ConfirmCase> {};

TEST_P(RoadFormConfirmTest, TheButtonOrReturnNamesTheRoadAndClosesTheForm) {
    InputScript keys;
    engine.AddInputSource(keys);
    world.CreateObject("EventSystem").AddComponent<bt::EventSystem>();
    Boot();
    Road& road = PavedRoad();
    RunFrames(FramesToStand);
    main->RoadNameInput->SetText(GetParam().typed);
    if (GetParam().byReturn) {
        main->RoadNameInput->Focus();
        // Makes sure the field has the focus before Return is pressed, so that a missing focus is
        // not mistaken for a key without effect.
        ASSERT_TRUE(main->RoadNameInput->IsFocused());
        keys.Next([](bt::Input& input) { input.KeyPress(bt::Key::Return); });
        RunFrames(1);
    } else {
        main->RoadNameBtn->Click();
    }

    EXPECT_EQ(road.nameLabel->text, GetParam().shown);
    EXPECT_EQ(PlayerPrefsHelp::GetString("0Road7_Name", ""), GetParam().shown);
    EXPECT_FALSE(MainPanel::roadNamespaceActive);
    EXPECT_FALSE(KeysTypeText());
    // The form must keep neither the text nor the road, or the next road would begin with
    // leftovers of this one.
    EXPECT_EQ(main->RoadNameInput->Text(), "");
    EXPECT_EQ(main->road.Get(), nullptr);
    // The name and the flags change at once, whereas the form still needs these frames to shrink.
    RunFrames(20);
    EXPECT_FLOAT_EQ(FormScale(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Inputs, RoadFormConfirmTest,
                         ::testing::Values(ConfirmCase{"Typed", "Elm Street", "Elm Street", false},
                                           ConfirmCase{"EmptyTakesTheObjectName", "", "Road7", false},
                                           ConfirmCase{"TypedThenReturn", "Elm Street", "Elm Street", true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CloseCase {
    const char* name;
    const char* labelBefore;
    const char* labelAfter;
    // Without a value, the test demands that no name is stored at all.
    std::optional<std::string> stored;
};

class RoadFormCloseTest : public RoadFormTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(RoadFormCloseTest, ClosingNamesOnlyARoadThatShowsNoName) {
    Boot();
    Road& road = PavedRoad();
    RunFrames(FramesToStand);
    // Written to the label alone and not through the form, so nothing reaches the preferences.
    // That is why "Oak Lane" must leave the key missing, while an empty label gets "Road7" stored.
    road.nameLabel->SetText(GetParam().labelBefore);
    main->ActiveRoadNameSpace(false, nullptr);
    EXPECT_EQ(road.nameLabel->text, GetParam().labelAfter);
    if (GetParam().stored)
        EXPECT_EQ(PlayerPrefsHelp::GetString("0Road7_Name", ""), *GetParam().stored);
    else
        EXPECT_FALSE(PlayerPrefsHelp::Exist("0Road7_Name"));
}

INSTANTIATE_TEST_SUITE_P(Labels, RoadFormCloseTest,
                         ::testing::Values(CloseCase{"EmptyGetsTheObjectName", "", "Road7", "Road7"},
                                           CloseCase{"ShownNameStays", "Oak Lane", "Oak Lane", std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoadFormTest, AFormClosedBeforeItAppearsStaysClosedAndTheWorkerMovesAgain) {
    Boot();
    PavedRoad();
    // Ten frames end well inside the one-second wait, so the form is closed while its scale is
    // still zero.
    RunFrames(10);
    main->ActiveRoadNameSpace(false, nullptr);
    // Long enough for the form to have reached full size if the closing had not cancelled its
    // appearance.
    RunFrames(FramesToStand);
    EXPECT_EQ(FormScale(), 0.0f);
    EXPECT_TRUE(WorkerMoves());
    EXPECT_FALSE(KeysTypeText());
}

}  // namespace
