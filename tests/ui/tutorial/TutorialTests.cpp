/*
 * Plays the tutorial frame by frame and checks which step is current, where the guide arrow points
 * and which step number is saved. A test stores a step number, has the manager created, adds step
 * components to the world and runs frames. In those frames the manager moves from step to step as
 * the worker's load, position and money meet each one's condition. The stored number must be
 * written before the manager exists, and what a step watches must be set before the next frame
 * runs.
 */
#include <gtest/gtest.h>

#include "framework/Manager/GameManager.h"
#include "framework/Manager/MoneyManager.h"
#include "framework/PlayerPrefsHelp.h"
#include "framework/UpdateManager.h"
#include "gameplay/player/Player.h"
#include "platform/core/GameObject.h"
#include "tests/gameplay/PiecesWorld.h"
#include "ui/tutorial/Arrow.h"
#include "ui/tutorial/TutorialDigSand.h"
#include "ui/tutorial/TutorialDigStone.h"
#include "ui/tutorial/TutorialGetAsphalt.h"
#include "ui/tutorial/TutorialLevelUp.h"
#include "ui/tutorial/TutorialManager.h"
#include "ui/tutorial/TutorialPaintRoad.h"
#include "ui/tutorial/TutorialPutSand.h"
#include "ui/tutorial/TutorialPutStone.h"

namespace {

// The pieces fixtures' worker at the origin, a guide arrow, and the seven steps spread on a line.
class TutorialTest : public PiecesWorld {
protected:
    void SetUp() override {
        PiecesWorld::SetUp();
        UpdateManager::Instance();
        LoadFactory();
        LoadWorker();
        WorkerToOrigin();
        bt::GameObject& marker = world.CreateObject("Marker");
        marker.GetTransform().SetPosition({0, -1, 0});
        bt::GameObject& arrowObject = world.CreateObject("Arrow");
        // Inactive until the Render child exists and targetArrow is set, so the arrow first
        // becomes active with everything it refers to in place.
        arrowObject.SetActive(false);
        world.CreateObject("Render").GetTransform().SetParent(&arrowObject.GetTransform(), false);
        arrow = &arrowObject.AddComponent<Arrow>();
        arrow->targetArrow = &marker;
        arrowObject.SetActive(true);
    }

    TutorialManager& StartAt(int stored) {
        // Saved before Instance() is called, so a manager created by that call starts at this
        // step.
        PlayerPrefsHelp::Save(TutorialManager::tutorialKey, stored);
        return *TutorialManager::Instance();
    }
    bt::GameObject& Spot(const char* name, float x) {
        bt::GameObject& object = world.CreateObject(name);
        object.GetTransform().SetPosition({x, 0, 20});
        return object;
    }
    template <typename S>
    S& Step(const char* name, float x) {
        // Returns the component so a caller can set its target in the same statement, before a
        // frame runs the step.
        return Spot(name, x).AddComponent<S>();
    }
    // Every step of a level, targets 10 units apart.
    void AllSteps() {
        Step<TutorialDigSand>("SandMoundStep", 0).target = &Spot("SandMound", 0);
        // The pad steps get no target: the arrow points at the step's own object. The dig steps
        // name a separate mound.
        Step<TutorialPutSand>("SandPad", 10);
        Step<TutorialDigStone>("StoneMoundStep", 0).target = &Spot("StoneMound", 20);
        Step<TutorialPutStone>("StonePad", 30);
        // Watches the worker's own asphalt container, so Carry(Asphalt, 1) is what ends this
        // step's idle wait.
        Step<TutorialGetAsphalt>("AsphaltPad", 40).container = Back().containerMap[StackObjectType::Asphalt];
        road = &Spot("Road", 50);
        Step<TutorialPaintRoad>("RoadStep", 0).target = road;
        shop = &Spot("Shop", 60);
        Step<TutorialLevelUp>("ShopStep", 0).target = shop;
    }
    Tutorial Current() { return TutorialManager::Existing()->curTutorial; }
    const bt::GameObject* Pointed() const { return arrow->target.Get(); }
    void Carry(StackObjectType type, int pieces) {
        // ASSERT_TRUE returns from this helper only: a refused piece fails the test and ends the
        // loop, but the calling test runs on.
        for (int i = 0; i < pieces; ++i) ASSERT_TRUE(Back().AddRoom(type));
    }

    Arrow* arrow = nullptr;
    bt::GameObject* road = nullptr;
    bt::GameObject* shop = nullptr;
};

TEST_F(TutorialTest, AStoredStepThreeStartsAtPutStoneAndFinishesAtSevenThenStops) {
    StartAt(3);
    AllSteps();
    RunFrames(1);
    EXPECT_EQ(Current(), Tutorial::PutStone);
    // With 3 stored, steps 0 to 2 count as finished without having been played, and PutStone and
    // later ones do not.
    for (auto& [step, info] : TutorialManager::Existing()->tutorialMap)
        EXPECT_EQ(info.isFinished, step < Tutorial::PutStone) << static_cast<int>(step);
    EXPECT_EQ(Pointed(), world.Find("StonePad"));
    RunFrames(1);  // no stones on the back: done
    EXPECT_EQ(Current(), Tutorial::GetAsphalt);
    RunFrames(5);  // nothing waits on the pad yet: idle
    EXPECT_EQ(Pointed(), nullptr);
    Carry(StackObjectType::Asphalt, 1);
    RunFrames(1);
    EXPECT_EQ(Pointed(), world.Find("AsphaltPad"));
    RunFrames(1);
    EXPECT_EQ(Current(), Tutorial::PaintRoad);
    EXPECT_EQ(PlayerPrefsHelp::GetInt("totural", 0), 5);
    RunFrames(3);
    EXPECT_EQ(Pointed(), road);
    // The road sits at x 50, so the worker stands at 52.9: being 2.9 units away is near enough to
    // finish PaintRoad.
    Player::Active()->GetTransform().SetPosition(road->GetTransform().Position() + bt::Vector3{2.9f, 0, 0});
    // Money for the step after this one: with 300 already there, LevelUp points at the shop on its
    // first frame instead of idling.
    ZOLVEK::Manager::MoneyManager::Instance()->SetMoney(300);
    RunFrames(1);
    EXPECT_EQ(Current(), Tutorial::LevelUp);
    RunFrames(1);
    EXPECT_EQ(Pointed(), shop);
    Player::Active()->GetTransform().SetPosition(shop->GetTransform().Position());
    RunFrames(1);
    EXPECT_EQ(Current(), Tutorial::Finish);
    EXPECT_EQ(PlayerPrefsHelp::GetInt("totural", 0), 7);
    EXPECT_EQ(Pointed(), nullptr);
    // Stopped: a step that would unlock at once is never pointed at.
    Step<TutorialPutSand>("LatePad", 70);
    RunFrames(30);
    EXPECT_EQ(Current(), Tutorial::Finish);
    EXPECT_EQ(Pointed(), nullptr);
}

TEST_F(TutorialTest, AFinishedTutorialNeverRunsAgain) {
    StartAt(7);
    AllSteps();
    RunFrames(10);
    EXPECT_EQ(Current(), Tutorial::Finish);
    EXPECT_EQ(Pointed(), nullptr);
}

TEST_F(TutorialTest, BigSandBeforeTheLevelPlaysFinishesDigSandWithoutPointing) {
    StartAt(0);
    AllSteps();
    // The game has not been switched to Playing here. The load alone finishes the step, and the
    // arrow is never set.
    Carry(StackObjectType::SandBig, 1);
    RunFrames(1);
    EXPECT_EQ(Current(), Tutorial::PutSand);
    EXPECT_EQ(Pointed(), nullptr);
}

TEST_F(TutorialTest, WhilePlayingTheArrowPointsAtTheMoundForOneFrameThenDigSandFinishes) {
    ZOLVEK::Manager::GameManager::Instance()->Switch(ZOLVEK::Manager::GameState::Playing);
    StartAt(0);
    AllSteps();
    Carry(StackObjectType::SandBig, 1);
    RunFrames(1);
    EXPECT_EQ(Current(), Tutorial::DigSand);
    EXPECT_EQ(Pointed(), world.Find("SandMound"));
    // The finish is seen one frame after the pointing, although the sand was on the back from the
    // start.
    RunFrames(1);
    EXPECT_EQ(Current(), Tutorial::PutSand);
}

TEST_F(TutorialTest, LevelUpWaitsIdleUntilTheMoneyReachesExactlyThreeHundred) {
    StartAt(6);
    AllSteps();
    ZOLVEK::Manager::MoneyManager::Instance()->SetMoney(299);
    RunFrames(10);
    EXPECT_EQ(Pointed(), nullptr);
    EXPECT_EQ(Current(), Tutorial::LevelUp);
    ZOLVEK::Manager::MoneyManager::Instance()->SetMoney(300);
    RunFrames(1);
    EXPECT_EQ(Pointed(), shop);
}

TEST_F(TutorialTest, AMissingStepWaitsWithTheArrowIdleUntilALevelRegistersIt) {
    StartAt(2);
    Step<TutorialPutSand>("SandPad", 10);
    // Counted before the wait, so the check below proves that ten frames without the step give one
    // warning, not ten.
    const int warnings = log.Count(bt::LogLevel::Warning);
    RunFrames(10);
    EXPECT_EQ(Current(), Tutorial::DigStone);
    EXPECT_EQ(Pointed(), nullptr);
    EXPECT_EQ(log.Count(bt::LogLevel::Warning), warnings + 1);
    bt::GameObject& mound = Spot("StoneMound", 20);
    Step<TutorialDigStone>("StoneMoundStep", 0).target = &mound;
    RunFrames(1);
    EXPECT_EQ(Pointed(), &mound);
}

TEST_F(TutorialTest, AStepRegisteredAgainReplacesTheFirstAndTheArrowFollowsIt) {
    StartAt(2);
    bt::GameObject& first = Spot("FirstMound", 20);
    Step<TutorialDigStone>("FirstStep", 0).target = &first;
    RunFrames(1);
    EXPECT_EQ(Pointed(), &first);
    bt::GameObject& second = Spot("SecondMound", -20);
    Step<TutorialDigStone>("SecondStep", 0).target = &second;
    // The second mound lies on the other side of the worker, and the arrow must have moved to it
    // within two frames.
    RunFrames(2);
    EXPECT_EQ(Pointed(), &second);
}

TEST_F(TutorialTest, ATargetGoneWithItsLevelPutsTheArrowAway) {
    StartAt(2);
    bt::GameObject& mound = Spot("StoneMound", 20);
    Step<TutorialDigStone>("StoneMoundStep", 0).target = &mound;
    RunFrames(1);
    EXPECT_EQ(Pointed(), &mound);
    // Only the mound goes. The step sits on another object and stays registered, so the tutorial
    // remains at DigStone.
    world.DestroyImmediate(mound);
    // Frames enough for the arrow to shrink to zero scale after it loses its target.
    RunFrames(40);
    EXPECT_FALSE(arrow->HasTarget());
    EXPECT_EQ(arrow->render->GetTransform().LocalScale(), bt::Vector3::Zero());
    EXPECT_EQ(Current(), Tutorial::DigStone);
}

TEST_F(TutorialTest, ThePointingArrowCirclesTheWorkersFeetTowardTheTarget) {
    StartAt(3);
    Step<TutorialPutStone>("StonePad", 30);
    // A stone on the back keeps PutStone from finishing, as it does at once with an empty back.
    Carry(StackObjectType::StoneMiddle, 1);
    RunFrames(2);
    const bt::Vector3 model = arrow->render->GetTransform().Position();
    // One unit below the worker, the same offset at which SetUp placed the marker.
    const bt::Vector3 feet = Player::Active()->GetTransform().Position() + bt::Vector3{0, -1, 0};
    EXPECT_NEAR((model - feet).Magnitude(), arrow->radius, 1e-4f);
    // With the worker at the origin the feet are at (0, -1, 0) and the pad at (30, 0, 20). The
    // offset (30, 1, 20) is about 36.07 long, so the direction is about (0.83, 0.03, 0.55).
    const bt::Vector3 toward = (world.Find("StonePad")->GetTransform().Position() - feet).Normalized();
    EXPECT_NEAR(((model - feet) - toward * arrow->radius).Magnitude(), 0.0f, 1e-3f);
}

}  // namespace
