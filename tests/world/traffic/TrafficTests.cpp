/*
 * Runs a test town and follows its cars and walkers from the pool, along their targets, and back
 * to the pool. The scene keeps lists of the cars, walkers and tolls in play, and most checks
 * compare those lists with the agents' own state. Pooled objects are reused, so several tests
 * recycle an agent and take it out again to show that nothing of the old use carries over. Roads
 * are either stored as paved before Town is called, or paved in play after it.
 */
#include <string>
#include <vector>

#include "framework/JoyStickLink.h"
#include "framework/Manager/LevelManager.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavAgent.h"
#include "tests/world/TownTestWorld.h"
#include "world/locks/Building.h"
#include "world/traffic/Wheel.h"

namespace {

class TrafficTest : public TownTestWorld {
protected:
    // Cars come from the pool and not from CreateObject, because the tests depend on a returned
    // car being the one handed out next.
    Car* NewCar(bt::Vector3 at = {}) { return ObjectPool::Instance()->Instantiate<Car>("Prefabs/Car", at, bt::Quaternion::Identity()); }
    AIBahaviour* NewWalker(bt::Vector3 at = {}) {
        return ObjectPool::Instance()->Instantiate<AIBahaviour>("Prefabs/AI", at, bt::Quaternion::Identity());
    }
    // Paves Road1 in play, names it, and runs until the first car is on its way.
    Car& FirstCarOfRoad1() {
        Town();
        PastStartUp();
        // The road is paved only after start-up, so it counts as newly built and its name prompt
        // opens. Closing the prompt below is what lets the car start.
        Pave("Road1");
        RunFrames(5);
        EXPECT_TRUE(scenes->cars.empty()) << "the car waits for the name";
        prompt->open = false;
        RunFrames(2);
        EXPECT_EQ(scenes->cars.size(), 1u);
        return *scenes->cars.front();
    }
    // An agent steers for an object, not a stored point, so the target's position is read at the
    // moment of the call.
    static bt::Vector3 TargetOf(const AIBase& agent) { return agent.target->GetTransform().Position(); }
};

TEST_F(TrafficTest, TheFirstCarDrivesToTheFarthestPointOfTheRoadAndBackOutThroughItsToll) {
    Car& car = FirstCarOfRoad1();
    EXPECT_EQ(TargetOf(car), (bt::Vector3{0, 0, 4})) << "of Road1's ends, the one farther from the toll";
    ASSERT_EQ(car.animPath.size(), 1u);
    EXPECT_EQ(car.animPath[0], Part("Toll1/Die").GetTransform().Position());
    EXPECT_EQ(car.endToll.Get(), &TollOf("Toll1"));
    EXPECT_TRUE(car.virCamera->ActiveSelf());
    EXPECT_FALSE(scenes->update) << "one toll: no traffic";
    // The path runs empty when the car reaches the far end: its one remaining point, the toll's
    // exit, has then become the target.
    ASSERT_TRUE(RunUntil([&] { return car.animPath.empty(); }, 10.0f));
    // One frame more than the 51 of the delay, so the camera must be off by now.
    RunFrames(52);
    EXPECT_FALSE(car.virCamera->ActiveSelf()) << "the view goes back to the worker 51 frames after half-way";
    const bt::Handle<Car> handle(car);
    // The pool deactivates the car and does not delete it, so the reference can still be asked for
    // its state.
    ASSERT_TRUE(RunUntil([&] { return !car.GetGameObject().ActiveSelf(); }, 10.0f)) << "back to its pool at the end";
    EXPECT_TRUE(scenes->cars.empty());
    EXPECT_EQ(Coins("Toll1"), 1);
}

TEST_F(TrafficTest, TheFirstCarOfARoadWithThreeBuildingsLeavesThreeWalkersHalfWayAndRaisesThem) {
    Car& car = FirstCarOfRoad1();
    // Checked before the drive, so that the raised state seen later can only come from the car's
    // arrival at half-way.
    EXPECT_FALSE(Part("Houses/A").GetComponent<Building>()->Raised());
    ASSERT_TRUE(RunUntil([&] { return car.animPath.empty(); }, 10.0f));
    EXPECT_EQ(scenes->aIBahaviours.size(), 3u);
    for (const auto& walker : scenes->aIBahaviours)
        EXPECT_LT(bt::Vector3::Distance(walker->GetTransform().Position(), {0, 0, 4}), car.reachDistance)
            << "where the car was when it reached the half-way point";
    EXPECT_TRUE(Part("Houses/A").GetComponent<Building>()->Raised());
    RunFrames(40);
    EXPECT_EQ(scenes->aIBahaviours.size(), 6u) << "then each risen building sends its own";
}

// A number of tolls and the seconds the scene must leave between two cars with that many.
struct GapCase {
    int tolls;
    float seconds;
};

class TrafficGapTest : public TrafficTest, public ::testing::WithParamInterface<GapCase> {};

TEST_P(TrafficGapTest, CarsStartFromOneTollForAnotherAtTheGapForTheNumberOfTolls) {
    Town();
    RunFrames(1);
    std::vector<Toll*> extra;
    for (int i = 0; i < GetParam().tolls; ++i) {
        bt::GameObject& object = world.CreateObject("Gate" + std::to_string(i));
        object.GetTransform().SetPosition({static_cast<float>(i) * 10.0f, 0, -30});
        // The gates stand 10 apart, so two different tolls never share a position and the distance
        // check at the end can tell them apart.
        Toll& toll = object.AddComponent<Toll>();
        toll.born = &world.CreateObject("Born", &object.GetTransform());
        toll.die = &world.CreateObject("Die", &object.GetTransform());
        scenes->AddToll(toll);
    }
    EXPECT_FLOAT_EQ(scenes->interval, GetParam().seconds);
    // Read after the last toll is added, so the wait is measured from the scene's own last start
    // and not from the beginning of the test.
    const float start = scenes->lastUpdateTime;
    ASSERT_TRUE(RunUntil([&] { return !scenes->cars.empty(); }, GetParam().seconds + 1.0f));
    const float gap = scenes->lastUpdateTime - start;
    EXPECT_GT(gap, GetParam().seconds);
    // The start falls in the first frame past the interval. One and a half frames at 60 a second
    // allow for that and for rounding: with two tolls the gap lies above 5 and at most 5.025
    // seconds.
    EXPECT_LE(gap, GetParam().seconds + 1.5f / 60.0f);
    Car& car = *scenes->cars.front();
    Toll* to = car.endToll.Get();
    ASSERT_NE(to, nullptr);
    EXPECT_NE(bt::Vector3::Distance(car.GetTransform().Position(), to->born->GetTransform().Position()), 0.0f)
        << "it heads for another toll";
    EXPECT_EQ(TargetOf(car), to->die->GetTransform().Position());
}

// More tolls mean a longer gap: 5 seconds for two, 8 for eight and 10 for twelve.
INSTANTIATE_TEST_SUITE_P(Tolls, TrafficGapTest,
                         ::testing::Values(GapCase{2, 5.0f}, GapCase{8, 8.0f}, GapCase{12, 10.0f}),
                         [](const auto& info) { return std::to_string(info.param.tolls); });

TEST_F(TrafficTest, ALevelChangeReturnsEveryCarAndWalker) {
    StorePaved("Road1");
    Town();
    RunFrames(60);
    // Handles are collected before the change, because the scene's own lists are empty afterwards
    // and could no longer lead to the agents.
    std::vector<bt::Handle<bt::GameObject>> agents;
    for (int i = 0; i < 3; ++i) agents.emplace_back(NewCar()->GetGameObject());
    for (const auto& walker : scenes->aIBahaviours) agents.emplace_back(walker->GetGameObject());
    ASSERT_EQ(scenes->cars.size(), 3u);
    ZOLVEK::Manager::LevelManager::Instance()->NextLevel();
    EXPECT_TRUE(scenes->cars.empty());
    EXPECT_TRUE(scenes->aIBahaviours.empty());
    EXPECT_TRUE(scenes->tolls.empty());
    for (const auto& agent : agents) EXPECT_FALSE(agent->ActiveSelf());
}

TEST_F(TrafficTest, WalkersPickANewTargetOnArrivalAndAfterTwentySecondsWithout) {
    StorePaved("Road1");
    Town();
    RunFrames(2);
    AIBahaviour& walker = *NewWalker({-40, 0, -40});
    walker.MoveTarget({0, 0, 4});
    // Teleported onto its target: it picks anew in the same step, which keeps the timed pick.
    const float woke = walker.lastUpdateTime;
    walker.Render()->GetTransform().SetPosition({0, 0, 4});
    RunFrames(1);
    EXPECT_NE(TargetOf(walker), (bt::Vector3{0, 0, 4}));
    EXPECT_EQ(walker.lastUpdateTime, woke);

    // Held still away from any target, it picks again in the first frame 20 s after its wake.
    walker.Render()->GetComponent<bt::NavAgent>()->speed = 0.0f;
    walker.Render()->GetTransform().SetPosition({-40, 0, -40});
    // The limit of 21 seconds leaves room for the 20-second pick but ends the run if none comes.
    ASSERT_TRUE(RunUntil([&] { return walker.lastUpdateTime != woke; }, 21.0f));
    EXPECT_GE(walker.lastUpdateTime - woke, 20.0f);
    EXPECT_LT(walker.lastUpdateTime - woke, 20.0f + 1.5f / 60.0f);
}

TEST_F(TrafficTest, AWalkerWokenAgainKeepsItsLookWhenTheSameLookIsDrawn) {
    StorePaved("Road1");
    Town();
    AIBahaviour* walker = NewWalker();
    // The handle follows the look itself, apart from the walker, so the second use can be compared
    // with exactly this object.
    const bt::Handle<bt::GameObject> look(walker->Render());
    ASSERT_TRUE(look);
    ObjectPool::Instance()->Destory(walker);
    AIBahaviour* again = NewWalker({5, 0, 5});
    EXPECT_EQ(again, walker);
    EXPECT_EQ(again->Render(), look.Get());
    // The walker now stands at 5,0,5. Its look must sit at zero below it and not keep an offset
    // from the earlier use.
    EXPECT_EQ(look->GetTransform().LocalPosition(), bt::Vector3::Zero());
}

TEST_F(TrafficTest, APooledCarComesBackWithAnEmptyPathAndNoOldCallback) {
    Town();
    Car* car = NewCar();
    int calls = 0;
    car->SetAnimPath(TollOf("Toll1"), [&calls](Car&) { ++calls; }, {{0, 0, 4}, {0, 0, 8}, {0, 0, 12}});
    // Of three points two are queued; the first is not kept in the path, as the car is already
    // heading for it.
    ASSERT_EQ(car->animPath.size(), 2u);
    // A pool handle is tied to one use of the car. The object taken out again is the same, yet
    // this handle must read as empty.
    const ZOLVEK::Manager::PoolHandle<Car> oldHolder(car);
    ObjectPool::Instance()->Destory(car);
    EXPECT_TRUE(scenes->cars.empty());
    Car* again = NewCar();
    EXPECT_EQ(again, car);
    EXPECT_TRUE(again->animPath.empty());
    EXPECT_FALSE(again->onHalfAnim);
    ASSERT_EQ(scenes->cars.size(), 1u);
    EXPECT_EQ(scenes->cars.front().Get(), again);
    EXPECT_FALSE(oldHolder) << "the old use's holder does not reach the car's new use";
    EXPECT_EQ(calls, 0);
}

TEST_F(TrafficTest, AFirstCarRecycledBeforeItsCameraDelayLeavesTheNextUsesCameraOn) {
    Town();
    Car* car = NewCar();
    car->SetAnimPath(TollOf("Toll1"), nullptr, {{0, 0, 4}, {0, 0, 8}});
    // Putting the car on its first point ends the first leg at once. Of two points only one was
    // queued, so the path is then empty and the camera delay starts.
    car->Render()->GetTransform().SetPosition({0, 0, 4});
    RunFrames(1);
    ASSERT_EQ(car->animPath.size(), 0u) << "half-way: the camera goes off 51 frames later";
    ObjectPool::Instance()->Destory(car);
    Car* again = NewCar({30, 0, 30});
    ASSERT_EQ(again, car);
    again->SetAnimPath(TollOf("Toll2"), nullptr, {{30, 0, 60}, {30, 0, 90}});
    // A standing car cannot reach its own half-way point, so if the camera went off it could only
    // be through the delay left over from the first use.
    again->Render()->GetComponent<bt::NavAgent>()->speed = 0.0f;
    // Longer than the 51 frames of the old delay, which would have run out by now.
    RunFrames(60);
    EXPECT_TRUE(again->virCamera->ActiveSelf());
}

TEST_F(TrafficTest, AWalkerBackInItsPoolLeavesTheWalkersAndItsOldEntryReadsAsAbsent) {
    StorePaved("Road1");
    Town();
    AIBahaviour* walker = NewWalker();
    // The test enters the walker in the list itself, so that returning it to the pool has an entry
    // to remove.
    scenes->aIBahaviours.emplace_back(walker);
    const size_t before = scenes->aIBahaviours.size();
    const ZOLVEK::Manager::PoolHandle<AIBahaviour> oldHolder(walker);
    ObjectPool::Instance()->Destory(walker);
    EXPECT_EQ(scenes->aIBahaviours.size(), before - 1);
    EXPECT_EQ(NewWalker(), walker);
    EXPECT_FALSE(oldHolder);
    // The same walker is in use again by now, so an old entry that still led to it would be found
    // here.
    for (const auto& entry : scenes->aIBahaviours) EXPECT_NE(entry.Get(), walker);
}

TEST_F(TrafficTest, ReleasingTheJoystickPausesTheWheelsMidSwingAndHoldingItGoesOn) {
    Town();
    Car* car = NewCar();
    car->SetEndToll(TollOf("Toll2"));  // far enough to stay on the road for the test
    Wheel& wheel = *car->Render()->GetComponentInChildren<Wheel>();
    bt::GameObject& stick = world.CreateObject("Stick");
    JoyStickLink::Current().Attach(stick);
    JoyStickLink::Current().Publish(true, {});
    // Nine frames held and one released stop the wheel part of the way round. The bounds of 10 and
    // 85 degrees below make sure it is not resting at an end of its swing, where standing still
    // would prove nothing.
    RunFrames(9);
    JoyStickLink::Current().Publish(false, {});
    RunFrames(1);
    const float paused = wheel.GetTransform().LocalEulerAngles().x;
    EXPECT_GT(paused, 10.0f);
    EXPECT_LT(paused, 85.0f);
    // Twenty frames without the stick must not turn the wheel at all. Holding it again then
    // changes the angle within two frames.
    RunFrames(20);
    EXPECT_FLOAT_EQ(wheel.GetTransform().LocalEulerAngles().x, paused);
    JoyStickLink::Current().Publish(true, {});
    RunFrames(2);
    EXPECT_NE(wheel.GetTransform().LocalEulerAngles().x, paused);
}

}  // namespace
