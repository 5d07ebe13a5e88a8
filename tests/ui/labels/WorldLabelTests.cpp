/*
 * Checks two labels that float above the worker: AsphaltUI prints the fill of the tank, colours
 * the text and sets the gauge, and MAXUI blinks once the load is full. Label() builds the object
 * and leaves its text component in label; Carry and Back() then change the load, and RunFrames
 * lets the following and the tweens advance. SetUp has to load the worker first, because the
 * labels follow Player::Active().
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/UpdateManager.h"
#include "gameplay/player/Player.h"
#include "platform/core/GameObject.h"
#include "platform/text/WorldTextLabel.h"
#include "tests/gameplay/PiecesWorld.h"
#include "ui/labels/AsphaltUI.h"
#include "ui/labels/MAXUI.h"

namespace {

// The pieces fixtures' worker: an asphalt tank of 60 units (pieces of 10), a shovel of 6 (big sand 1).
class WorldLabelTest : public PiecesWorld {
protected:
    void SetUp() override {
        PiecesWorld::SetUp();
        UpdateManager::Instance();
        LoadFactory();
        LoadWorker();
        Player::Active()->GetTransform().SetPosition({0, 0, 0});
    }

    // A label 2.5 units above the worker; its follow is set before it comes to life, as a scene sets it.
    template <typename L>
    L& Label() {
        bt::GameObject& object = world.CreateObject("Label");
        object.SetActive(false);
        object.GetTransform().SetPosition({0, 2.5f, 0});
        label = &object.AddComponent<bt::WorldTextLabel>();
        L& component = object.AddComponent<L>();
        component.follow = &Player::Active()->GetGameObject();
        object.SetActive(true);
        return component;
    }
    // A piece that finds no room fails the test and ends this helper, but the calling test goes
    // on.
    void Carry(StackObjectType type, int pieces) {
        for (int i = 0; i < pieces; ++i) ASSERT_TRUE(Back().AddRoom(type));
    }

    // Set by Label() and null before it, so call that first.
    bt::WorldTextLabel* label = nullptr;
};

// The share is a fraction of one: a third prints as 33.33%, and 0.125 as 12.5% because the last
// zero of 12.50 is dropped.
TEST(AsphaltUIPercentTest, PrintsTwoDecimalsWithoutTrailingZeros) {
    const std::pair<float, const char*> cases[] = {
        {1.0f, "100%"}, {0.0f, "0%"}, {0.4f, "40%"}, {0.5f, "50%"}, {1.0f / 3.0f, "33.33%"}, {0.125f, "12.5%"},
    };
    for (const auto& [share, shown] : cases) EXPECT_EQ(AsphaltUI::Percent(share), shown) << share;
}

struct TankCase {
    int pieces;
    int spent;  // of the started piece; 0: none started
    const char* shown;
    bt::Color color;
    float level;
};

TEST_F(WorldLabelTest, TheAsphaltLabelShowsTheTankInPercentAndColourAndSetsTheGauge) {
    AsphaltUI& ui = Label<AsphaltUI>();
    bt::GameObject& gaugeObject = world.CreateObject("Gauge");
    Player::Active()->volume = &gaugeObject.AddComponent<bt::LiquidGauge>();
    const TankCase cases[] = {
        {6, 0, "100%", bt::Color::Green(), 1.0f},
        {0, 0, "0%", bt::Color::Red(), 0.0f},
        // Two pieces and the rest of a started one: 20 + (10 - 6) of 60.
        {2, 6, "40%", bt::Color::White(), 0.4f},
    };
    for (const TankCase& c : cases) {
        SCOPED_TRACE(c.shown);
        // Carry adds to what is already there, so every case starts from an empty back.
        Back().Clear();
        Carry(StackObjectType::Asphalt, c.pieces);
        Player::Active()->asphaltCostCount = c.spent;
        // Half a second lets the colour change finish; the colour is compared exactly and would
        // fail in the middle of a tween.
        RunFrames(30);
        EXPECT_EQ(label->text, c.shown);
        EXPECT_EQ(label->color, c.color);
        EXPECT_NEAR(Player::Active()->volume->Level(), c.level, 1e-5f);
    }
    EXPECT_FALSE(ui.colorTween.IsActive());
}

TEST_F(WorldLabelTest, ALabelKeepsItsOffsetFromTheWorkerEveryPhysicsStep) {
    Label<AsphaltUI>();
    // The label began 2.5 above a worker at the origin, so its offset is (0, 2.5, 0), and it has
    // to end at (4, 2.5, -3).
    Player::Active()->GetTransform().SetPosition({4, 0, -3});
    RunFrames(2);
    EXPECT_EQ(label->GetTransform().Position(), (bt::Vector3{4, 2.5f, -3}));
}

TEST_F(WorldLabelTest, AFullLoadBlinksMaxThreeHalfCyclesAndAPieceOffHidesItAtOnce) {
    MAXUI& ui = Label<MAXUI>();
    label->SetAlpha(0.0f);
    RunFrames(1);
    // Each big sand takes one of the shovel's 6 units, so five pieces still leave room and nothing
    // may blink.
    Carry(StackObjectType::SandBig, 5);
    EXPECT_EQ(label->Alpha(), 0.0f);
    Carry(StackObjectType::SandBig, 1);
    EXPECT_EQ(label->Alpha(), 0.0f);
    RunFrames(42);  // 0.7 s: up
    // A frame need not fall exactly on the turning point of the blink, hence the tolerance of
    // 0.03.
    EXPECT_NEAR(label->Alpha(), 1.0f, 0.03f);
    RunFrames(42);  // down
    EXPECT_NEAR(label->Alpha(), 0.0f, 0.03f);
    // Three half cycles of 42 frames make 126, and 42 + 42 + 60 = 144 have passed after this, so
    // the blink is over and alpha can be compared exactly.
    RunFrames(60);  // up again, and there it stays
    EXPECT_EQ(label->Alpha(), 1.0f);
    EXPECT_FALSE(ui.tween.IsActive());
    // No frame runs before the next check: removing the piece has to hide the label within the
    // call.
    Back().SubRoom(StackObjectType::SandBig);
    EXPECT_EQ(label->Alpha(), 0.0f);
}

TEST_F(WorldLabelTest, TakingAPieceOffMidBlinkStopsTheBlink) {
    MAXUI& ui = Label<MAXUI>();
    RunFrames(1);
    Carry(StackObjectType::SandBig, 6);
    // A third of a second falls inside the first rise of 42 frames, so the blink is still running.
    RunFrames(20);
    Back().SubRoom(StackObjectType::SandBig);
    EXPECT_FALSE(ui.tween.IsActive());
    // A tween left running would raise the alpha again during these frames.
    RunFrames(30);
    EXPECT_EQ(label->Alpha(), 0.0f);
}

}  // namespace
