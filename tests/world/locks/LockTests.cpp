/*
 * Checks the parts of a town that wait for a road to be paved, namely tolls, barriers, crossings
 * and buildings, and also the repair shop and the overview camera. A road stored as paved before
 * Town() is restored without the full show, while Pave() after start-up plays it as in the game.
 * Most checks step a number of frames, 60 to a second, and look at a scale, a position or a count
 * on both sides of the expected moment. The frame counts therefore depend on the length of the
 * animations.
 */
#include <cmath>

#include "gameplay/player/Player.h"
#include "platform/core/Component.h"
#include "platform/physics/BoxCollider.h"
#include "tests/world/TownTestWorld.h"
#include "world/locks/Building.h"
#include "world/locks/GlobalCamera.h"
#include "world/locks/RepairShop.h"
#include "world/locks/UpgradePanelLink.h"

namespace {

class LockTest : public TownTestWorld {};

// The road is stored before the town is built, so the toll joins at start-up. Its booth is still
// below half size after two frames and fully grown 40 frames later, and five more seconds bring no
// car.
TEST_F(LockTest, ATollRestoredAsAsphaltJoinsWithoutAFirstCarButStillGrows) {
    StorePaved("Road1");
    Town();
    bt::Transform& booth = Part("Toll1/Booth").GetTransform();
    RunFrames(2);
    ASSERT_EQ(scenes->tolls.size(), 1u);
    EXPECT_LT(booth.LocalScale().x, 0.5f);
    RunFrames(40);
    EXPECT_NEAR(booth.LocalScale().x, 1.0f, 1e-4f);
    RunFrames(60 * 5);
    EXPECT_TRUE(scenes->cars.empty());
    // Its named road raised its buildings at start-up, and they sent their walkers.
    EXPECT_EQ(scenes->aIBahaviours.size(), 3u);
    EXPECT_TRUE(Errors().empty());
}

// PastStartUp() comes before Pave(), so the road counts as paved in play and not as restored. The
// checks fall at 30, 55 and 61 frames: risen but present, shrinking, and gone just after one
// second.
TEST_F(LockTest, ABarrierRisesAwayAndGoesOneSecondAfterItsRoadFinishes) {
    Town();
    PastStartUp();
    bt::GameObject& barrier = Part("Barrier");
    Pave("Road1");
    RunFrames(30);
    EXPECT_TRUE(barrier.ActiveSelf());
    EXPECT_GT(barrier.GetTransform().LocalPosition().y, 1.0f);
    RunFrames(25);  // its shrinking eases in, swelling a little first
    EXPECT_TRUE(barrier.ActiveSelf());
    EXPECT_LT(barrier.GetTransform().LocalScale().x, 0.9f);
    RunFrames(6);
    EXPECT_FALSE(barrier.ActiveSelf());
}

TEST_F(LockTest, ABarrierOfARoadRestoredAsAsphaltIsGoneAtOnce) {
    StorePaved("Road1");
    Town();
    RunFrames(1);
    EXPECT_FALSE(Part("Barrier").ActiveSelf());
    // The height is still 0, so the barrier was switched off without playing its rise.
    EXPECT_EQ(Part("Barrier").GetTransform().LocalPosition().y, 0.0f);
}

TEST_F(LockTest, ZebraCrossingsAreFlatUntilTheirRoadFinishes) {
    Town();
    RunFrames(1);
    EXPECT_EQ(Part("Zebra").GetTransform().LocalScale(), bt::Vector3::Zero());
    Pave("Road1");
    RunFrames(30);
    EXPECT_NEAR(Part("Zebra").GetTransform().LocalScale().x, 1.0f, 1e-4f);
}

// The gap between two calls for a coin and the number of coins that have to be in the box
// afterwards.
struct CoinCase {
    const char* name;
    int secondCallFrame;  // frames after the first call
    int coins;
};

class TollCoinTest : public LockTest, public ::testing::WithParamInterface<CoinCase> {};

// A coin lands a short while after its call. A second call after 6 frames, or 0.1 s, cancels the
// waiting coin and leaves 1. After 30 frames, or 0.5 s, the first coin is already in the box and
// the total is 2.
TEST_P(TollCoinTest, ACallWithinAThirdOfASecondCancelsTheLastOnesCoin) {
    Town();
    Toll& toll = TollOf("Toll1");
    toll.TrapAnim(true);
    RunFrames(GetParam().secondCallFrame);
    toll.TrapAnim(true);
    // One more second lets the coin of the second call land before the count.
    RunFrames(60);
    EXPECT_EQ(Coins("Toll1"), GetParam().coins);
}

INSTANTIATE_TEST_SUITE_P(Tolls, TollCoinTest,
                         ::testing::Values(CoinCase{"TwoCarsWithinPointThreeSeconds", 6, 1},
                                           CoinCase{"TwoCarsHalfASecondApart", 30, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LockTest, TheArmStaysUpWhileACarIsNearAndLowersOverThreeSecondsAfterIt) {
    Town();
    Toll& toll = TollOf("Toll1");
    bt::Transform& arm = Part("Toll1/Arm").GetTransform();
    for (int i = 0; i < 60; ++i) {
        // Calling once per frame stands for a car that stays near the toll. With false the arm
        // lifts but no coin is paid, as the last check confirms.
        toll.TrapAnim(false);
        RunFrames(1);
    }
    EXPECT_NEAR(arm.LocalEulerAngles().x, 270.0f, 0.5f);
    RunFrames(19);  // the last lift is up, the lowering starts
    // Ninety frames are half of the three seconds, so the arm has to be between up at 270 degrees
    // and down at 360.
    RunFrames(90);
    const float halfway = arm.LocalEulerAngles().x;
    EXPECT_GT(halfway, 271.0f);
    EXPECT_LT(halfway, 359.0f);
    RunFrames(95);
    // Down can read as 0 or as nearly 360 degrees, so the difference of the angles is compared and
    // not the raw value.
    EXPECT_NEAR(bt::Math::DeltaAngle(0.0f, arm.LocalEulerAngles().x), 0.0f, 0.01f);
    EXPECT_EQ(Coins("Toll1"), 0);
}

// The upper bound is left out of the range, so 2 and 3 allow just the value 2. Ten calls make a
// stray 3 unlikely to go unnoticed.
TEST_F(LockTest, ABuildingWithMinCountTwoAndMaxCountThreeAlwaysSendsTwoWalkers) {
    StorePaved("Road1");
    Town();
    RunFrames(60);
    Building& house = *Part("Houses/A").GetComponent<Building>();
    house.minCount = 2;
    house.maxCount = 3;
    for (int i = 0; i < 10; ++i) {
        const size_t before = scenes->aIBahaviours.size();
        house.CreateAI();
        EXPECT_EQ(scenes->aIBahaviours.size(), before + 2);
    }
}

TEST_F(LockTest, ABuildingRisesFromFlatToItsPlacedScale) {
    Town();
    bt::Transform& house = Part("Houses/B").GetTransform();
    EXPECT_EQ(house.LocalScale(), bt::Vector3::Zero());
    scenes->curLevel()->EnableBuilding(RoadOf("Road1"));
    // The width and depth are set at once and only the height grows, reaching 1 within the next 31
    // frames.
    EXPECT_EQ(house.LocalScale(), (bt::Vector3{1, 0, 1}));
    RunFrames(31);
    EXPECT_NEAR(house.LocalScale().y, 1.0f, 1e-4f);
}

TEST_F(LockTest, ATollWithoutARouteAndABuildingWithoutADoorStayInertWithOneErrorEach) {
    Town();
    Toll& toll = TollOf("Toll1");
    // The links are cleared after the town is built, so both parts have to notice the gap when
    // they are used. Three rounds with one error each show that the report is not repeated.
    toll.born.Reset();
    Building& house = *Part("Houses/A").GetComponent<Building>();
    house.bornTrans.Reset();
    const size_t walkers = scenes->aIBahaviours.size();
    for (int i = 0; i < 3; ++i) {
        toll.UnLock(true);
        house.CreateAI();
        RunFrames(30);
    }
    EXPECT_FALSE(toll.Unlocked());
    EXPECT_EQ(LinesContaining("Toll on Town/Toll1: born is not set"), 1);
    EXPECT_EQ(LinesContaining("Building on Town/Houses/A: bornTrans is not set"), 1);
    EXPECT_EQ(scenes->aIBahaviours.size(), walkers) << "no walker from a building without a door";
    EXPECT_EQ(Errors().size(), 2u);
}

// Builds a shop, a waiting place and a worker by hand. The panel is replaced by a counter, so a
// test can tell how often it would have been shown.
class RepairShopTest : public LockTest {
protected:
    void SetUp() override {
        LockTest::SetUp();
        worker = &world.CreateObject("Worker").AddComponent<Player>();
        // Layer 6 is the one the shop reacts to. OtherLayersAreIgnored moves the worker to layer
        // 12 and expects nothing to happen.
        worker->GetGameObject().SetLayer(6);
        workerVolume = &worker->GetGameObject().AddComponent<bt::BoxCollider>();
        bt::GameObject& shopObject = world.CreateObject("Shop");
        shop = &shopObject.AddComponent<RepairShop>();
        bt::GameObject& wait = world.CreateObject("Wait", &shopObject.GetTransform());
        wait.GetTransform().SetPosition({3, 0, 4});
        wait.GetTransform().SetEulerAngles({0, 180, 0});
        shop->waitTrans = &wait;
        view = &world.CreateObject("View", &shopObject.GetTransform());
        view->SetActive(false);
        shop->virCamera = view;
        bt::GameObject& panel = world.CreateObject("Panel");
        UpgradePanelLink::Current().Attach(panel, [this] { ++shown; });
    }
    // Calls the trigger hook directly, so a visit begins at an exact frame and does not depend on
    // the physics step.
    void Enter() { bt::ComponentHooks::TriggerEntered(*shop, *workerVolume); }

    Player* worker = nullptr;
    bt::BoxCollider* workerVolume = nullptr;
    RepairShop* shop = nullptr;
    bt::GameObject* view = nullptr;
    int shown = 0;
};

// The worker's turn is done within 62 frames, as the last visit shows. At the first count 70
// frames have passed since the first visit but only 40 since the second, so a count of 0 proves
// that the second visit cancelled the first. After 65 frames the panel has been shown once.
TEST_F(RepairShopTest, EnteringTwiceStartsOverAndShowsThePanelEachTimeTheWorkerHasTurned) {
    Enter();
    EXPECT_TRUE(view->ActiveSelf());
    RunFrames(30);
    Enter();
    RunFrames(40);
    EXPECT_EQ(shown, 0) << "the second visit's turn is not done yet";
    RunFrames(25);
    EXPECT_EQ(shown, 1);
    EXPECT_LT(bt::Vector3::Distance(worker->GetTransform().Position(), {3, 0, 4}), 1e-3f);
    Enter();
    RunFrames(62);
    EXPECT_EQ(shown, 2);
    bt::ComponentHooks::TriggerExited(*shop, *workerVolume);
    EXPECT_FALSE(view->ActiveSelf());
}

TEST_F(RepairShopTest, OtherLayersAreIgnored) {
    worker->GetGameObject().SetLayer(12);
    Enter();
    // Seventy frames are longer than a full visit takes, so a panel that was merely late would
    // show up here.
    RunFrames(70);
    EXPECT_FALSE(view->ActiveSelf());
    EXPECT_EQ(shown, 0);
}

// The camera object switches itself off in its first frame. A request with 4.0 then keeps it on
// for 201 frames and not for the 240 that four seconds would take at 60 frames a second.
TEST_F(LockTest, TheOverviewShowsForTwoHundredAndOneFrames) {
    bt::GameObject& overview = world.CreateObject("Overview");
    GlobalCamera& camera = overview.AddComponent<GlobalCamera>();
    RunFrames(1);
    EXPECT_FALSE(overview.ActiveSelf());
    camera.ShortTimeShowCamera(4.0f);
    RunFrames(201);
    EXPECT_TRUE(overview.ActiveSelf());
    RunFrames(1);
    EXPECT_FALSE(overview.ActiveSelf());
}

}  // namespace
