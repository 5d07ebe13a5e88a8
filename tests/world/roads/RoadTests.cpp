/*
 * Checks a road from start-up to paving: the type and name it restores, how painting completes it,
 * what happens around the switch to asphalt, and the points it offers as targets. A test stores
 * values first, creates the road, and runs one frame so that it starts and collects its paint
 * counters. Painting then needs another frame before the counters have new ratios, and
 * GameUpdate() is called by hand as the completion step. The fixture's scene manager holds the
 * finished roads and its recording prompt notes which roads asked for a name.
 */
#include <optional>
#include <string>
#include <vector>

#include "framework/Manager/LevelManager.h"
#include "framework/PlayerPrefsHelp.h"
#include "gameplay/player/Player.h"
#include "platform/input/ScriptedInputSource.h"
#include "tests/world/WorldTestWorld.h"
#include "world/level/SceneManager.h"

namespace {

using ZOLVEK::Manager::SceneManager;

// Gives each test an empty level, a prompt that records its calls, and the debug key that makes
// roads easy to finish.
class RoadTest : public WorldTestWorld {
protected:
    void SetUp() override {
        WorldTestWorld::SetUp();
        // Loaded first, so its level load empties the finished roads before any road starts.
        scenes = &world.CreateObject("[SceneManager]").AddComponent<SceneManager>();
        scenes->levels.push_back({"Levels/Empty", assets.LoadTemplate("Levels/Empty")});
        prompt = &AttachPrompt();
        // The debug keys of the game scene, with "6" making every road easy to finish.
        nlohmann::json table = nlohmann::json::array({{{"key", "6"}, {"specialAction", "EasyRoad"}}});
        nlohmann::json root = {
            {"name", "[SpecialActionManager]"},
            {"components", {{{"type", "SpecialActionManager"}, {"fields", {{"registKeyAction", table}}}}}}};
        // The template is built in memory, so the debug keys work without an asset file of their
        // own.
        ASSERT_NE(assets.Instantiate(bt::Template{"Tests/Debug", "Debug.json", root}), nullptr);
    }

    // Compares by address, so two roads with the same name are not mixed up.
    bool Finished(const Road& road) const {
        for (const auto& handle : scenes->roads)
            if (handle.Get() == &road) return true;
        return false;
    }
    int FinishedCount() const { return static_cast<int>(scenes->roads.size()); }

    // The key is scripted for the frame after the current one, so at frame 1 the script asks for
    // frame 2. Two frames are run so that the press has taken effect on return. The source is kept
    // in a member and outlives this call.
    void PressEasyRoadKey() {
        std::string script = R"({"frame": )";
        script.append(std::to_string(Frame() + 1)).append(R"(, "key": "6"})");
        keys.emplace(bt::ScriptedInputSource::Parse(script, "keys"));
        engine.AddInputSource(*keys);
        RunFrames(2);
    }

    SceneManager* scenes = nullptr;
    RecordingPrompt* prompt = nullptr;
    std::optional<bt::ScriptedInputSource> keys;
};

// What is stored before the road starts and what has to come of it. An unset option means that the
// key is missing, which is a different case from a stored empty name.
struct StartUpCase {
    const char* name;
    std::optional<int> storedType;
    std::optional<std::string> storedName;
    RoadType type;
    bool prompted;
    std::string label;
};

class RoadStartUpTest : public RoadTest, public ::testing::WithParamInterface<StartUpCase> {};

// A stored type goes through the same switch as one reached in play, with its collider, paint
// layer, material, list entry and prompt. An unknown type such as 5 falls back to sand, is
// reported once, and is written back as 0.
TEST_P(RoadStartUpTest, TakesItsStoredTypeWithEverySideEffect) {
    const StartUpCase& test = GetParam();
    // Saved before the road is made, because the road reads its type when it starts.
    if (test.storedType) PlayerPrefsHelp::Save("0Road", *test.storedType);
    if (test.storedName) PlayerPrefsHelp::Save("0Road_Name", *test.storedName);
    Road& road = MakeRoad("Road");
    RunFrames(1);

    // The expectations below follow from this one flag: sand keeps its collider, paint layer and
    // counter, and asphalt has given them up.
    const bool asphalt = test.type == RoadType::AsphaltRoad;
    EXPECT_EQ(road.roadType.Value(), test.type);
    // The default of -1 is no road type, so a missing key cannot pass for sand, which is stored as
    // 0.
    EXPECT_EQ(PlayerPrefsHelp::GetInt("0Road", -1), static_cast<int>(test.type)) << "stored at every switch";
    EXPECT_EQ(prompt->opened.size(), test.prompted ? 1u : 0u);
    EXPECT_EQ(road.nameLabel->text, test.label);
    EXPECT_EQ(road.selfCollider->Enabled(), !asphalt);
    EXPECT_EQ(road.paintAsphaltRoad->ActiveSelf(), !asphalt);
    EXPECT_EQ(MaterialOf(road), asphalt ? "Asphalt" : "Sand");
    EXPECT_EQ(Finished(road), asphalt);
    EXPECT_EQ(road.changeCounters.size(), asphalt ? 0u : 1u) << "collected on sand only";
    EXPECT_EQ(road.changeCountCompleteMap.size(), asphalt ? 0u : 1u);
    // Types 0 and 1 are valid, so just a stored number above 1 adds an error.
    EXPECT_EQ(Errors().size(), test.storedType && *test.storedType > 1 ? 1u : 0u);
}

// A missing name and an empty one both open the prompt, so an empty string does not count as a
// name. Sand does not ask for one.
INSTANTIATE_TEST_SUITE_P(
    Stored, RoadStartUpTest,
    ::testing::Values(StartUpCase{"Nothing", {}, {}, RoadType::SandRoad, false, ""},
                      StartUpCase{"Sand", 0, {}, RoadType::SandRoad, false, ""},
                      StartUpCase{"AsphaltWithoutName", 1, {}, RoadType::AsphaltRoad, true, ""},
                      StartUpCase{"AsphaltWithEmptyName", 1, "", RoadType::AsphaltRoad, true, ""},
                      StartUpCase{"AsphaltWithName", 1, "Elm Street", RoadType::AsphaltRoad, false,
                                  "Elm Street"},
                      StartUpCase{"NoTypeNumber", 5, {}, RoadType::SandRoad, false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Level 2 and an object called Road3 give the key 2Road3, so roads with the same name in different
// levels do not share their values. Renaming a road object would lose what is stored for it.
TEST_F(RoadTest, TheStorageKeysAreTheLevelNumberAndTheObjectName) {
    ZOLVEK::Manager::LevelManager::Instance()->SetLevel(2);
    Road& road = MakeRoad("Road3");
    RunFrames(1);
    EXPECT_EQ(road.ID(), "2Road3");
    EXPECT_EQ(road.IDName(), "2Road3_Name");
    EXPECT_TRUE(PlayerPrefsHelp::Exist("2Road3"));
}

// How much of a ten-cell part is painted, whether the easy key was pressed, and whether that is
// enough.
struct CoverageCase {
    const char* name;
    int paintedCells;  // of ten
    bool easy;
    bool finished;
};

class RoadCoverageTest : public RoadTest, public ::testing::WithParamInterface<CoverageCase> {};

// The ratio is the share still unpainted. Nine of ten painted cells leave 0.1, which equals the
// finish value and completes the road, while eight leave 0.2 and do not. The easy key raises the
// finish value to 0.9, so a single painted cell is enough.
TEST_P(RoadCoverageTest, ACounterCompletesAtOrBelowTheFinishValue) {
    const CoverageCase& test = GetParam();
    Road& road = MakeRoad("Road");
    RunFrames(1);
    if (test.easy) PressEasyRoadKey();
    EXPECT_FLOAT_EQ(road.finishValue, test.easy ? 0.9f : 0.1f);
    Paint(road, 0, test.paintedCells);
    // The counter needs a frame to count the new paint, so GameUpdate() would see the old ratio
    // without it.
    RunFrames(1);
    road.GameUpdate();
    EXPECT_EQ(road.roadType.Value(), test.finished ? RoadType::AsphaltRoad : RoadType::SandRoad);
}

INSTANTIATE_TEST_SUITE_P(Ratios, RoadCoverageTest,
                         ::testing::Values(CoverageCase{"Untouched", 0, false, false},
                                           CoverageCase{"EightTenths", 8, false, false},
                                           CoverageCase{"NineTenthsIsTheFinishValue", 9, false, true},
                                           CoverageCase{"All", 10, false, true},
                                           CoverageCase{"EasyUntouched", 0, true, false},
                                           CoverageCase{"EasyOneTenth", 1, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The counter is switched off before its first frame, so it has no result at all. The finish value
// of 1.0 would accept even an untouched part, which shows that having counted is a condition of
// its own.
TEST_F(RoadTest, ACounterThatHasNotCountedYetIsNeverComplete) {
    Road& road = MakeRoad("Road");
    road.paintAsphaltRoad->GetTransform()
        .Children()[0]
        ->Owner()
        .GetComponent<bt::PaintCoverageCounter>()
        ->SetEnabled(false);
    RunFrames(1);
    road.finishValue = 1.0f;  // any ratio would do
    road.GameUpdate();
    EXPECT_EQ(road.roadType.Value(), RoadType::SandRoad);
}

// Counters on inactive parts of the layer are not the road's; a road left with none is done at once.
TEST_F(RoadTest, ASandRoadWithoutActiveCountersCompletesOnTheFirstStep) {
    Road& bare = MakeRoad("Bare", 0);
    Road& hidden = MakeRoad("Hidden", 1);
    // The part is hidden before the road starts, because that is when the active counters are
    // collected.
    hidden.paintAsphaltRoad->GetTransform().Children()[0]->Owner().SetActive(false);
    RunFrames(1);
    for (Road* road : {&bare, &hidden}) {
        SCOPED_TRACE(road->GetGameObject().Name());
        EXPECT_TRUE(road->changeCounters.empty());
        road->GameUpdate();
        EXPECT_EQ(road->roadType.Value(), RoadType::AsphaltRoad);
    }
}

// A part that was complete once is remembered as complete. The first part is painted and checked,
// then goes back to a ratio of 1, and the road still finishes when the second part is done.
TEST_F(RoadTest, ACounterStaysCompleteWhenItsRatioRisesAgain) {
    Road& road = MakeRoad("Road", 2);
    RunFrames(1);
    Paint(road, 0, 10);
    RunFrames(1);
    road.GameUpdate();
    ASSERT_EQ(road.roadType.Value(), RoadType::SandRoad) << "the second part is untouched";

    // Changing the cell size makes the surface start a new grid. Without the remembered result,
    // the first part would now hold the road back.
    Surface(road, 0).cellSize = 0.05f;  // a fresh, unpainted grid
    Paint(road, 1, 10);
    RunFrames(1);
    ASSERT_FLOAT_EQ(road.changeCounters[0]->Ratio(), 1.0f);
    road.GameUpdate();
    EXPECT_EQ(road.roadType.Value(), RoadType::AsphaltRoad);
}

TEST_F(RoadTest, ADestroyedCounterHoldsNothingBack) {
    Road& road = MakeRoad("Road", 2);
    RunFrames(1);
    // Destroyed after the counters were collected, so the road's list still has an entry for it.
    // Both EnableChangeCounter() and the completion step have to pass over that entry.
    world.DestroyImmediate(road.paintAsphaltRoad->GetTransform().Children()[1]->Owner());
    road.EnableChangeCounter(true);
    Paint(road, 0, 10);
    RunFrames(1);
    road.GameUpdate();
    EXPECT_EQ(road.roadType.Value(), RoadType::AsphaltRoad);
    EXPECT_TRUE(Errors().empty());
}

// The stored type has already put the road on the finished list and opened the prompt once at
// start-up. The step must not do either again, so both counts stay at 1.
TEST_F(RoadTest, AnAsphaltRoadIgnoresTheCompletionStep) {
    PlayerPrefsHelp::Save("0Road", 1);
    Road& road = MakeRoad("Road", 0);
    RunFrames(1);
    int heard = 0;
    road.roadType.Regist(
        Changeable<RoadType>::Listener::Keyed(this, [&heard](RoadType before, RoadType after) {
            // Counts real changes only, so a call with the same value before and after would not
            // be taken for a switch.
            if (before != after) ++heard;
        }));
    road.GameUpdate();
    EXPECT_EQ(road.roadType.Value(), RoadType::AsphaltRoad);
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(PlayerPrefsHelp::GetInt("0Road", -1), 1);
    EXPECT_EQ(FinishedCount(), 1);
    EXPECT_EQ(prompt->opened.size(), 1u);
}

// Locks and the level's completion listen to the type; by then the rest of the road's world agrees.
TEST_F(RoadTest, ListenersHearThePavingOnceTheRoadHasLeftTheWorkerJoinedTheFinishedAndAskedForItsName) {
    Player& worker = world.CreateObject("Worker").AddComponent<Player>();
    Road& road = MakeRoad("Road", 0);
    RunFrames(1);
    // The road is put on the worker's list by hand, so that its removal can be seen from inside
    // the listener.
    worker.roads.emplace_back(&road);
    bool heard = false;
    // The checks run inside the listener because the order is what matters here: prompt, finished
    // list, worker and collider come before it, and storing the type comes after. The flag proves
    // that the listener ran at all.
    road.roadType.Regist(Changeable<RoadType>::Listener::Keyed(this, [&](RoadType before, RoadType after) {
        if (before == after) return;
        heard = true;
        EXPECT_EQ(after, RoadType::AsphaltRoad);
        EXPECT_TRUE(RoadNamePrompt::Current().IsOpen());
        EXPECT_TRUE(Finished(road));
        EXPECT_TRUE(worker.roads.empty());
        EXPECT_FALSE(road.selfCollider->Enabled());
        EXPECT_EQ(PlayerPrefsHelp::GetInt("0Road", -1), 0) << "stored after the listeners";
    }));
    road.GameUpdate();
    EXPECT_TRUE(heard);
    EXPECT_EQ(PlayerPrefsHelp::GetInt("0Road", -1), 1);
}

TEST_F(RoadTest, WithoutAPromptAPavedRoadStaysUnnamed) {
    // The prompt's object is destroyed before the road is made, so the paving finds nobody to ask.
    // The road still turns to asphalt and no name key is written.
    world.DestroyImmediate(prompt->GetGameObject());
    Road& road = MakeRoad("Road", 0);
    RunFrames(1);
    road.GameUpdate();
    EXPECT_EQ(road.roadType.Value(), RoadType::AsphaltRoad);
    EXPECT_FALSE(RoadNamePrompt::Current().IsOpen());
    EXPECT_FALSE(PlayerPrefsHelp::Exist(road.IDName()));
}

// The label takes the newest text, while storage keeps the name that was saved first. After a
// restart the road would therefore show Elm Street again.
TEST_F(RoadTest, ShowingANameTwiceShowsTheSecondAndKeepsTheFirstStored) {
    Road& road = MakeRoad("Road");
    RunFrames(1);
    road.ShowRoadName("Elm Street");
    road.ShowRoadName("Oak Lane");
    EXPECT_EQ(road.nameLabel->text, "Oak Lane");
    EXPECT_EQ(PlayerPrefsHelp::GetString(road.IDName(), ""), "Elm Street");
    // Half of the 60 frames of the fade have run, so the label is partly visible. The next 31
    // frames take it just past the end.
    RunFrames(30);
    EXPECT_GT(road.nameLabel->Alpha(), 0.0f);
    EXPECT_LT(road.nameLabel->Alpha(), 1.0f);
    RunFrames(31);
    EXPECT_FLOAT_EQ(road.nameLabel->Alpha(), 1.0f) << "faded in over a second";
}

// The points of a road, the place to measure from, and the index of the point that has to be
// chosen.
struct FarthestCase {
    const char* name;
    std::vector<bt::Vector3> targets;
    bt::Vector3 start;
    int expected;  // index into targets
};

class RoadFarthestTest : public RoadTest, public ::testing::WithParamInterface<FarthestCase> {};

// The candidates are the first point and the one at count / 2 - 1.
TEST_P(RoadFarthestTest, PicksTheFartherOfItsTwoCandidates) {
    const FarthestCase& test = GetParam();
    Road& road = MakeRoad("Road", 1, test.targets);
    RunFrames(1);
    EXPECT_EQ(road.GetFarestPos(test.start), test.targets[static_cast<size_t>(test.expected)]);
    EXPECT_TRUE(Errors().empty());
}

// Four points in a row, 10 apart. For this list the two candidates are index 0 and index 4 / 2 - 1
// = 1, so the last two points are not looked at.
const std::vector<bt::Vector3> kFour = {{0, 0, 0}, {0, 0, 10}, {0, 0, 20}, {0, 0, 30}};

// From z = -1 the candidates at 0 and 10 are 1 and 11 away, so index 1 wins. From 11 they are 11
// and 1 away, so index 0 wins, and at 5 the tie goes to index 1. Two points give 2 / 2 - 1 = 0, so
// both candidates are the first point. Six give index 2, whose z of 9 is 10 away from -1.
INSTANTIATE_TEST_SUITE_P(
    Targets, RoadFarthestTest,
    ::testing::Values(FarthestCase{"FourNearTheFirst", kFour, {0, 0, -1}, 1},
                      FarthestCase{"FourNearTheSecond", kFour, {0, 0, 11}, 0},
                      FarthestCase{"FourTieGoesToTheSecond", kFour, {0, 0, 5}, 1},
                      FarthestCase{"TwoAlwaysTheFirst", {{0, 0, 0}, {0, 0, 50}}, {0, 0, 1}, 0},
                      FarthestCase{"SixComparesTheThird",
                                   {{0, 0, 0}, {0, 0, 1}, {0, 0, 9}, {0, 0, 2}, {0, 0, 3}, {0, 0, 4}},
                                   {0, 0, -1},
                                   2}),
    [](const auto& info) { return std::string(info.param.name); });

// A road without points reports both calls and answers with its own position. With one point, 1 /
// 2 - 1 is -1, so there is no second candidate: GetFarestPos() reports that and gives the single
// point, while the random pick works normally. That makes three errors.
TEST_F(RoadTest, TooFewTargetPointsAreReportedAndTheRoadItselfServes) {
    Road& none = MakeRoad("None", 1);
    Road& one = MakeRoad("One", 1, {{3, 0, 4}});
    none.GetTransform().SetPosition({7, 0, 7});
    RunFrames(1);
    EXPECT_EQ(none.GetRandomTargetPos(), (bt::Vector3{7, 0, 7}));
    EXPECT_EQ(none.GetFarestPos({}), (bt::Vector3{7, 0, 7}));
    EXPECT_EQ(one.GetFarestPos({}), (bt::Vector3{3, 0, 4}));
    EXPECT_EQ(one.GetRandomTargetPos(), (bt::Vector3{3, 0, 4}));
    const std::vector<std::string> errors = Errors();
    ASSERT_EQ(errors.size(), 3u);
    for (const std::string& error : errors) EXPECT_NE(error.find("targetTrans"), std::string::npos) << error;
}

TEST_F(RoadTest, RandomTargetsComeFromEveryPointOfTheRoad) {
    const std::vector<bt::Vector3> targets = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
    Road& road = MakeRoad("Road", 1, targets);
    RunFrames(1);
    std::vector<int> hits(targets.size(), 0);
    // If the three points are equally likely, 90 picks miss one of them with a chance of about 3 x
    // (2/3)^90, so a failure points at the picking and not at bad luck.
    for (int i = 0; i < 90; ++i) {
        const bt::Vector3 picked = road.GetRandomTargetPos();
        bool known = false;
        for (size_t t = 0; t < targets.size(); ++t)
            if (picked == targets[t]) ++hits[t], known = true;
        // Stops at the first position that is not one of the road's points, such as one between
        // two of them.
        ASSERT_TRUE(known) << picked.x;
    }
    for (int count : hits) EXPECT_GT(count, 0);
}

}  // namespace
