#include "gameplay/player/Player.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "framework/Manager/SpecialActionManager.h"
#include "gameplay/player/WorkerReport.h"
#include "platform/input/ScriptedInputSource.h"
#include "tests/gameplay/player/PlayerWorld.h"

namespace {

using ActiveWorkerTest = PiecesWorld;

TEST_F(ActiveWorkerTest, ActiveIsTheLatestWorkerUntilItIsDestroyed) {
    EXPECT_EQ(Player::Active(), nullptr);
    Player& first = LoadWorker();
    EXPECT_EQ(first.container.Get(),
              first.GetGameObject().GetTransform().Find("Back")->Owner().GetComponent<ContainerController>());
    Player& second = LoadWorker();
    EXPECT_EQ(Player::Active(), &second);

    // The older worker goes while the newer one is active. Clearing the active worker on any
    // destruction would lose the one still alive.
    world.DestroyImmediate(first.GetGameObject());
    EXPECT_EQ(Player::Active(), &second);
    world.DestroyImmediate(second.GetGameObject());
    EXPECT_EQ(Player::Active(), nullptr);
}

constexpr StackObjectType kAsphalt = StackObjectType::Asphalt;
// Room units one piece takes up on the back, and also the number of ticks it lasts once started.
constexpr int kPieceRoom = 10;

class PlayerTest : public PlayerWorld {
protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        Worker();
        RunFrames(1);
    }
    Player& W() { return *Player::Active(); }
    AsphaltBehaviour& Clock() { return *W().asphaltBehaviour; }
    int Room() { return Back().GetRoom(kAsphalt); }
    void Pieces(int count) {
        for (int i = 0; i < count; ++i) ASSERT_TRUE(Back().AddRoom(kAsphalt));
    }
    // Runs frames up to and including the next spending tick; false if none came within a second.
    bool NextTick() {
        // Entering a road also changes this time, so a caller has to let the entry happen first,
        // as StandOn does, or the restart would be counted as a tick.
        const float last = Clock().lastUpdateTime;
        for (int i = 0; i < 60; ++i) {
            RunFrames(1);
            if (Clock().lastUpdateTime != last) return true;
        }
        return false;
    }
    bool BrushShown() { return W().asphaltPaint->ActiveSelf(); }
    // A road around the worker, entered: the clock restarted.
    StandInRoad& StandOn(bool sand, const std::string& name = "Road") {
        StandInRoad& road = Road(name, sand);
        // Gives the physics time to report the worker inside the new volume before the test goes
        // on.
        RunFrames(2);
        return road;
    }
};

TEST_F(PlayerTest, HalfSpeedHalvesAndRestoresTheWalkingSpeedOnlyOnRealChanges) {
    EXPECT_EQ(Move().speed, 1.0f) << "registering on the flag changes nothing";
    W().isHalfSpeed.SetValue(true);
    // Setting the same value again must not halve twice, which would leave 0.25 and then restore
    // to only 0.5.
    W().isHalfSpeed.SetValue(true);
    EXPECT_EQ(Move().speed, 0.5f);
    W().isHalfSpeed.SetValue(false);
    EXPECT_EQ(Move().speed, 1.0f);
}

TEST_F(PlayerTest, APieceLastsItsRoomInTicksAndLeavesTheBackAtItsFirstUnit) {
    Pieces(2);
    StandOn(true);
    Hold();
    // Two pieces fill 20 units. The first tick removes a whole piece at once, leaving 10, and
    // `asphaltCostCount` then counts how much of it has been spent.
    ASSERT_TRUE(NextTick());
    EXPECT_EQ(Room(), kPieceRoom) << "the first unit takes the piece off the back";
    EXPECT_EQ(W().asphaltCostCount, 1);
    EXPECT_TRUE(W().hasSubAsphalt);

    float previous = Clock().lastUpdateTime;
    for (int tick = 2; tick <= kPieceRoom; ++tick) {
        ASSERT_TRUE(NextTick());
        const float gap = Clock().lastUpdateTime - previous;
        EXPECT_GT(gap, 0.2f);
        // A tick falls on the first frame after 0.2 s have passed, so it can be late by up to one
        // frame; one and a half frames leave slack for rounding.
        EXPECT_LT(gap, 0.2f + 1.5f / 60.0f);
        previous = Clock().lastUpdateTime;
        EXPECT_EQ(Room(), kPieceRoom) << "tick " << tick;
    }
    // The tenth unit resets the count to zero, so zero means that no piece is started, not that
    // the back is empty.
    EXPECT_EQ(W().asphaltCostCount, 0) << "used up";
    EXPECT_FALSE(W().hasSubAsphalt);

    ASSERT_TRUE(NextTick());
    EXPECT_EQ(Room(), 0) << "the next piece leaves at the first unit after";
    EXPECT_EQ(W().asphaltCostCount, 1);
    EXPECT_TRUE(BrushShown());
}

TEST_F(PlayerTest, OnlySteppingOntoARoadFromNoRoadRestartsTheClock) {
    Pieces(1);
    Hold();
    StandInRoad& first = Road("First", true, {50, 0, 0});
    StandInRoad& second = Road("Second", true, {50, 0, 1});
    // The volumes are 4 deep: the first covers z from -2 to 2 and the second from -1 to 3. At -1.8
    // the worker touches the first alone, at 0.5 both.
    W().GetTransform().SetPosition({50, 0, -1.8f});
    RunFrames(2);
    ASSERT_EQ(W().roads.size(), 1u);
    EXPECT_TRUE(first.counting);
    const float entered = Clock().lastUpdateTime;
    EXPECT_GT(entered, 0.0f);

    // From entry to the comparison below at most ten frames pass, about 0.17 s. That is under the
    // 0.2 s of a tick, so an ordinary tick cannot change the time being compared.
    RunFrames(6);
    W().GetTransform().SetPosition({50, 0, 0.5f});
    RunFrames(2);
    ASSERT_EQ(W().roads.size(), 2u);
    EXPECT_TRUE(second.counting);
    EXPECT_EQ(Clock().lastUpdateTime, entered) << "walking into an overlapping road keeps the clock";

    W().GetTransform().SetPosition({0, 0, 100});
    RunFrames(2);
    EXPECT_TRUE(W().roads.empty());
    EXPECT_FALSE(first.counting);
    EXPECT_FALSE(second.counting);
    W().GetTransform().SetPosition({50, 0, -1.8f});
    RunFrames(2);
    EXPECT_GT(Clock().lastUpdateTime, entered) << "coming back from no road restarts it";
}

TEST_F(PlayerTest, ReleasingStopsSpendingAndKeepsTheStartedPieceForLater) {
    Pieces(2);
    StandOn(true);
    Hold();
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(NextTick());
    // Three units of the first piece are spent, and the second piece is still whole on the back.
    // Releasing must preserve both numbers.
    ASSERT_EQ(W().asphaltCostCount, 3);
    const int pulses0 = pulses.Count(bt::HapticKind::Light);
    EXPECT_GE(pulses0, 3);

    Release();
    // One frame is enough for the brush to vanish and the speed to return, although the worker
    // still stands on sand.
    RunFrames(1);
    EXPECT_FALSE(BrushShown());
    EXPECT_EQ(Move().speed, 1.0f);
    RunFrames(60);
    EXPECT_EQ(W().asphaltCostCount, 3);
    EXPECT_EQ(Room(), kPieceRoom);
    EXPECT_EQ(pulses.Count(bt::HapticKind::Light), pulses0) << "no pulse while not painting";

    Hold();
    ASSERT_TRUE(NextTick());
    EXPECT_EQ(W().asphaltCostCount, 4) << "the started piece is finished first";
    EXPECT_EQ(Room(), kPieceRoom);
}

TEST_F(PlayerTest, AStartedPieceStillPaintsWithAnEmptyBackAndThenPaintingStops) {
    Pieces(1);
    StandInRoad& road = StandOn(true);
    Hold();
    ASSERT_TRUE(NextTick());
    ASSERT_EQ(Room(), 0);
    // The back is already empty here; the nine remaining ticks are paid for by the piece started
    // before.
    for (int tick = 2; tick <= kPieceRoom; ++tick) ASSERT_TRUE(NextTick());
    EXPECT_EQ(W().asphaltCostCount, 0);

    const int updates = road.updates;
    RunFrames(30);
    EXPECT_EQ(road.updates, updates) << "nothing left to paint with";
    EXPECT_FALSE(BrushShown());
    EXPECT_EQ(Move().speed, 1.0f);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(PlayerTest, FillingTheTankToCapacityDiscardsAPartlySpentPiece) {
    Pieces(2);
    StandOn(true);
    Hold();
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(NextTick());
    ASSERT_EQ(W().asphaltCostCount, 3);

    Release();
    // With a maximum of 60, for example, and 10 units left on the back, five pieces are missing:
    // four must leave the started piece alone, and the fifth discards it.
    const int missing = (Back().GetMaxRoom(kAsphalt) - Room()) / kPieceRoom;
    ASSERT_GT(missing, 1);
    Pieces(missing - 1);
    EXPECT_EQ(W().asphaltCostCount, 3) << "not full yet";
    Pieces(1);
    EXPECT_EQ(W().asphaltCostCount, 0);
    EXPECT_FALSE(W().hasSubAsphalt);
}

struct RoadsUnderfoot {
    std::string name;
    std::vector<bool> sandInEntryOrder;
    bool halfSpeed;
};

class RoadsUnderfootTest : public PlayerTest, public testing::WithParamInterface<RoadsUnderfoot> {};

TEST_P(RoadsUnderfootTest, HalfSpeedHoldsWhileAnyRoadUnderfootIsSand) {
    // One piece lasts ten ticks, about two seconds, which is far longer than the few frames below,
    // so the speed cannot return because asphalt ran out.
    Pieces(1);
    Hold();
    std::vector<StandInRoad*> roads;
    for (size_t i = 0; i < GetParam().sandInEntryOrder.size(); ++i) {
        roads.push_back(&Road(std::to_string(i), GetParam().sandInEntryOrder[i]));
        // Frames between the roads make the worker enter them one at a time, which fixes the order
        // checked below.
        RunFrames(2);
    }
    ASSERT_EQ(W().roads.size(), roads.size());
    for (size_t i = 0; i < roads.size(); ++i) EXPECT_EQ(W().roads[i].Get(), roads[i]) << "entry order";
    RunFrames(5);
    EXPECT_EQ(W().isHalfSpeed.Value(), GetParam().halfSpeed);
    EXPECT_EQ(Move().speed, GetParam().halfSpeed ? 0.5f : 1.0f);
    for (StandInRoad* road : roads) {
        EXPECT_TRUE(road->counting);
        EXPECT_GT(road->updates, 0) << "every road underfoot is measured";
    }
}

INSTANTIATE_TEST_SUITE_P(Roads, RoadsUnderfootTest,
                         testing::Values(RoadsUnderfoot{"Sand", {true}, true},
                                         RoadsUnderfoot{"Paved", {false}, false},
                                         RoadsUnderfoot{"PavedThenSand", {false, true}, true},
                                         RoadsUnderfoot{"SandThenPaved", {true, false}, true},
                                         RoadsUnderfoot{"TwoPaved", {false, false}, false}),
                         [](const testing::TestParamInfo<RoadsUnderfoot>& info) { return info.param.name; });

TEST_F(PlayerTest, ARoadThatTurnsToAsphaltLeavesTheWorkerAndTheSpeedComesBack) {
    Pieces(1);
    StandInRoad& road = Road("Road", true);
    // The road calls RemoveRoad from inside its tenth GameUpdate, so the worker's list shrinks in
    // the middle of that call.
    road.pavedAtUpdate = 10;
    Hold();
    RunFrames(5);
    ASSERT_EQ(Move().speed, 0.5f);
    RunFrames(10);
    EXPECT_TRUE(W().roads.empty());
    EXPECT_FALSE(road.counting);
    // Still ten after further frames: once removed, the road gets no more updates.
    EXPECT_EQ(road.updates, 10);
    EXPECT_EQ(Move().speed, 1.0f);
}

TEST_F(PlayerTest, OtherVolumesAreNoRoads) {
    bt::GameObject& other = world.CreateObject("Machine");
    auto& volume = other.AddComponent<bt::BoxCollider>();
    volume.isTrigger = true;
    volume.size = {4, 1, 4};
    RunFrames(2);
    EXPECT_TRUE(W().roads.empty());
}

// The debug keys of the game scene, with "4" adding asphalt.
class AddAsphaltKeyTest : public PlayerWorld {
protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        // The explicit array call makes this a list with one key binding in it; the braces inside
        // become that binding's object.
        nlohmann::json table = nlohmann::json::array({{{"key", "4"}, {"specialAction", "AddAsphalt"}}});
        nlohmann::json root = {
            {"name", "[SpecialActionManager]"},
            {"components", {{{"type", "SpecialActionManager"}, {"fields", {{"registKeyAction", table}}}}}}};
        ASSERT_NE(playerAssets.Instantiate(bt::Template{"Tests/Debug", "Debug.json", root}), nullptr);
        Worker();
    }
    void Play(const std::string& script, int frames) {
        input.emplace(bt::ScriptedInputSource::Parse(script, "keys"));
        engine.AddInputSource(*input);
        RunFrames(frames);
    }

    // Empty until Play parses a script. Being a member, it is still there for frames run after
    // Play returns.
    std::optional<bt::ScriptedInputSource> input;
};

TEST_F(AddAsphaltKeyTest, TheKeyPutsOneNewPieceOnTheWorkersBack) {
    // The key comes on frame 3 of 5, and the frames after it must not add a second piece.
    Play(R"({"frame": 3, "key": "4"})", 5);
    EXPECT_EQ(Back().GetRoom(kAsphalt), kPieceRoom);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(PlayerTest, TheReportGivesThePositionAndThePiecesOnTheBack) {
    W().GetTransform().SetPosition({1, 0, -2});
    Pieces(2);
    // The report counts pieces, not room: 20 units of asphalt appear as 2.
    EXPECT_EQ(WorkerReport(),
              nlohmann::json::parse(R"({"position": [1, 0, -2], "carries": {"Asphalt": 2}})"));
    world.DestroyImmediate(W().GetGameObject());
    EXPECT_TRUE(WorkerReport().is_null());
}

}  // namespace
