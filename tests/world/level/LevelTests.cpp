/*
 * Checks how the scene manager loads, changes and completes levels, using small level templates. A
 * test first stores the level number and the roads' types, then calls Scenes(), and the level
 * appears in the next frame. From there the roads' delayed checks decide whether the level is
 * complete, and the game state follows once nothing holds it back. Results are read from the
 * current level, the navigation graph's scan count, the log and the game state. Values stored
 * after the first frame would come too late for the load.
 */
#include <string>
#include <vector>

#include "framework/Manager/GameManager.h"
#include "framework/Manager/LevelManager.h"
#include "framework/PlayerPrefsHelp.h"
#include "gameplay/player/Player.h"
#include "platform/nav/NavigationGraph.h"
#include "tests/world/WorldTestWorld.h"
#include "world/level/LevelPrefab.h"
#include "world/level/SceneManager.h"
#include "world/roads/RoadNamePrompt.h"

namespace {

using ZOLVEK::Manager::GameManager;
using ZOLVEK::Manager::GameState;
using ZOLVEK::Manager::LevelManager;
using ZOLVEK::Manager::SceneManager;

// The log line says that all roads are paved and the level is complete. The tests search for it as
// a substring, so it has to match the logged text character for character.
const char* const kCompletion = "路全部铺完，关卡完成";

class LevelTest : public WorldTestWorld {
protected:
    // A scene manager with these level templates and a navigation graph; it loads on the next frame.
    SceneManager& Scenes(const std::vector<std::string>& paths) {
        bt::GameObject& object = world.CreateObject("[SceneManager]");
        graph = &world.CreateObject("Navigation").AddComponent<bt::NavigationGraph>();
        SceneManager& scenes = object.AddComponent<SceneManager>();
        // The order of the paths matters: the level number picks a template by its place in this
        // list.
        for (const std::string& path : paths) scenes.levels.push_back({path, assets.LoadTemplate(path)});
        scenes.navigationGraph = graph;
        return scenes;
    }
    static std::vector<std::string> Cycle() {
        std::vector<std::string> paths;
        for (int i = 0; i < 5; ++i) paths.push_back(std::string("Levels/Cycle").append(std::to_string(i)));
        return paths;
    }
    // Gives an empty name when no level is loaded, so a comparison fails cleanly instead of
    // following a null pointer.
    static std::string LevelName(const SceneManager& scenes) {
        const LevelPrefab* level = scenes.curLevel();
        return level ? level->GetGameObject().Name() : std::string();
    }
    // Road1 and Road2 of the paved fixture, stored with these types and with names.
    static void StoreRoads(int road1, int road2) {
        // The leading 0 is the level number, so these values reach the roads only when the level
        // is loaded as number 0. Type 0 is sand and type 1 is asphalt.
        PlayerPrefsHelp::Save("0Road1", road1);
        PlayerPrefsHelp::Save("0Road1_Name", "North Road");
        PlayerPrefsHelp::Save("0Road2", road2);
        PlayerPrefsHelp::Save("0Road2_Name", "East Road");
    }
    // The index counts from 0 in the level's own road list, so 1 is the road stored as Road2. A
    // level has to be loaded, since the current level is used without a check.
    Road& LevelRoad(const SceneManager& scenes, int index) {
        return *scenes.curLevel()->roads[static_cast<size_t>(index)];
    }

    bt::NavigationGraph* graph = nullptr;
};

// One level number and the name of the template it has to load.
struct CycleCase {
    int level;
    const char* loaded;
};

class LevelCycleTest : public LevelTest, public ::testing::WithParamInterface<CycleCase> {};

// With five templates, level 5 wraps to Cycle0 and level 7 to Cycle2, because 7 - 5 = 2. Level -1
// has to count back from the end to Cycle4, which a plain C++ remainder would not give, as -1 % 5
// is -1.
TEST_P(LevelCycleTest, TheLevelNumberGoesRoundTheTemplates) {
    // The number is set before any frame runs, because the load in the first frame reads it.
    LevelManager::Instance()->SetLevel(GetParam().level);
    SceneManager& scenes = Scenes(Cycle());
    RunFrames(1);
    EXPECT_EQ(LevelName(scenes), GetParam().loaded);
    EXPECT_TRUE(scenes.curLevel()->SkyWall->ActiveSelf());
    EXPECT_EQ(graph->ScanCount(), 1);
    EXPECT_EQ(GameManager::Existing()->state, GameState::Playing);
    EXPECT_TRUE(Errors().empty());
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelCycleTest,
                         ::testing::Values(CycleCase{0, "Cycle0"}, CycleCase{4, "Cycle4"},
                                           CycleCase{5, "Cycle0"}, CycleCase{7, "Cycle2"},
                                           CycleCase{-1, "Cycle4"}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // minus sign is spelled out and -1 becomes Minus1.
                             const int level = info.param.level;
                             return level < 0 ? std::string("Minus").append(std::to_string(-level))
                                              : std::to_string(level);
                         });

// The new level is in place as soon as NextLevel() returns, before another frame runs, while the
// old instance lasts until the end of the frame. The second scan shows that the navigation graph
// was rebuilt for the new level.
TEST_F(LevelTest, ALevelChangeReplacesTheInstanceAndForgetsTheFinishedRoads) {
    SceneManager& scenes = Scenes(Cycle());
    RunFrames(1);
    bt::GameObject& old = scenes.curLevel()->GetGameObject();
    // The handle turns false once its object is destroyed, so it can be tested after the reference
    // above has become invalid.
    const bt::Handle<bt::GameObject> oldHandle(old);
    Road& stale = MakeRoad("Stale", 0);
    // This road is put on the finished list by hand, because the Cycle levels are used here
    // without paved roads. The level change has to clear it.
    scenes.roads.emplace_back(&stale);

    LevelManager::Instance()->NextLevel();
    EXPECT_EQ(LevelName(scenes), "Cycle1");
    EXPECT_TRUE(scenes.roads.empty());
    EXPECT_EQ(graph->ScanCount(), 2);
    RunFrames(1);
    EXPECT_FALSE(oldHandle) << "destroyed by the end of the frame";
    EXPECT_EQ(world.Find("Cycle0"), nullptr);
    EXPECT_NE(world.Find("Cycle1"), nullptr);
}

TEST_F(LevelTest, TheLevelPlacesTheWorkerAtItsStartWithoutRotation) {
    Player& worker = world.CreateObject("Worker").AddComponent<Player>();
    // The worker begins away from the start point and turned by 90 degrees, so that both the move
    // and the reset of the rotation can be seen.
    worker.GetTransform().SetPosition({40, 1, -3});
    worker.GetTransform().SetEulerAngles({0, 90, 0});
    LevelManager::Instance()->SetLevel(3);
    Scenes(Cycle());
    RunFrames(1);
    EXPECT_EQ(worker.GetTransform().Position(), (bt::Vector3{3, 0, 5}));
    EXPECT_EQ(worker.GetTransform().Rotation(), bt::Quaternion::Identity());
}

// A list of templates that cannot give a level, with the word the error has to contain so that it
// points at the cause.
struct BrokenLevelCase {
    const char* name;
    std::vector<std::string> levels;
    const char* errorNames;
};

class BrokenLevelTest : public LevelTest, public ::testing::WithParamInterface<BrokenLevelCase> {};

// The second frame shows that the failed load is not reported again. The error has to name level 0
// as well as the cause, and the graph is still scanned once although there is no level.
TEST_P(BrokenLevelTest, IsReportedAndLeavesNoLevelButTheGamePlays) {
    SceneManager& scenes = Scenes(GetParam().levels);
    RunFrames(2);
    EXPECT_EQ(scenes.curLevel(), nullptr);
    EXPECT_EQ(world.Find("NotALevel"), nullptr) << "nothing half-built stays behind";
    const std::vector<std::string> errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("level 0"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(GetParam().errorNames), std::string::npos) << errors[0];
    EXPECT_EQ(GameManager::Existing()->state, GameState::Playing);
    EXPECT_EQ(graph->ScanCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, BrokenLevelTest,
                         ::testing::Values(BrokenLevelCase{"NoTemplates", {}, "levels"},
                                           BrokenLevelCase{"NotALevel", {"Levels/NotALevel"}, "LevelPrefab"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each road asks for a check at start-up; the checks run 25 framework ticks later, and one logs.
TEST_F(LevelTest, ALevelRestoredFullyPavedLogsItsCompletionTwentyFiveFramesAfterLoading) {
    StoreRoads(1, 1);
    SceneManager& scenes = Scenes({"Levels/Paved"});
    RunFrames(1);
    // The level was loaded in the frame just run, so the waits below count from here.
    const int loaded = Frame();
    ASSERT_NE(scenes.curLevel(), nullptr);
    // After 24 frames the check is still one tick away, and the single frame further down brings
    // the 25th.
    RunFrames(24);
    EXPECT_EQ(LinesContaining(kCompletion), 0) << "at frame " << Frame() - loaded << " after loading";
    EXPECT_FALSE(scenes.curLevel()->completed);
    RunFrames(1);
    EXPECT_EQ(LinesContaining(kCompletion), 1) << "at frame " << Frame() - loaded << " after loading";
    EXPECT_TRUE(scenes.curLevel()->completed);
    EXPECT_EQ(LinesContaining(std::string("<color=#00FFFF>").append(kCompletion).append("</color>")), 1)
        << "in cyan";
    // Both roads asked for a check, so the wait goes on to show that the second one does not log
    // again.
    RunFrames(30);
    EXPECT_EQ(LinesContaining(kCompletion), 1) << "only once";
}

TEST_F(LevelTest, TheLevelCompletesTwentySixFramesAfterItsLastRoadIsPavedInPlay) {
    StoreRoads(1, 0);
    SceneManager& scenes = Scenes({"Levels/Paved"});
    // Sixty frames are well past the start-up checks, which find the second road still on sand and
    // leave the level open. Only the first road is on the finished list.
    RunFrames(60);
    EXPECT_EQ(LinesContaining(kCompletion), 0);
    EXPECT_FALSE(scenes.curLevel()->completed);
    EXPECT_EQ(scenes.roads.size(), 1u);

    // Between frames, as after the worker's frame hook: the timer starts in the next frame and then
    // waits its 25 ticks.
    LevelRoad(scenes, 1).GameUpdate();  // no paint layer: done at the first step
    EXPECT_EQ(scenes.roads.size(), 2u);
    RunFrames(25);
    EXPECT_EQ(LinesContaining(kCompletion), 0);
    RunFrames(1);
    EXPECT_EQ(LinesContaining(kCompletion), 1);
}

// Completing the level and completing the game are separate steps. The game stays in Playing while
// the prompt is open or a first car is waiting, and the test lifts these two conditions one after
// the other.
TEST_F(LevelTest, ACompletedLevelWaitsForTheNamingPromptAndTheFirstCarsBeforeTheGameIsComplete) {
    bool promptOpen = true;
    // The last callback answers whether the prompt is open. It reads the local flag by reference,
    // so the test can close the prompt just by changing the flag.
    RoadNamePrompt::Current().Attach(
        world.CreateObject("Prompt"), [](Road&) {}, [&promptOpen] { return promptOpen; });
    GameManager& game = *GameManager::Instance();
    StoreRoads(1, 1);
    SceneManager& scenes = Scenes({"Levels/Paved"});
    // Forty frames cover the 25-tick check, so the level itself is already complete here.
    RunFrames(40);
    ASSERT_TRUE(scenes.curLevel()->completed);
    EXPECT_EQ(game.state, GameState::Playing) << "the prompt is open";
    // The waiting car is set in the same pause between frames in which the prompt closes, so no
    // frame runs with both conditions lifted.
    scenes.firstCarsWaiting = 1;
    promptOpen = false;
    RunFrames(5);
    EXPECT_EQ(game.state, GameState::Playing) << "a first car waits";
    scenes.firstCarsWaiting = 0;
    RunFrames(2);
    EXPECT_EQ(game.state, GameState::Complete);
}

TEST_F(LevelTest, ACheckDueAfterTheLevelIsGoneDoesNothing) {
    StoreRoads(1, 1);
    SceneManager& scenes = Scenes({"Levels/Paved", "Levels/Empty"});
    RunFrames(1);
    // One frame has loaded the paved level and its checks are still pending when the level is
    // replaced. The 40 frames that follow carry the run past the moment they were due.
    LevelManager::Instance()->NextLevel();
    RunFrames(40);
    EXPECT_EQ(LinesContaining(kCompletion), 0);
    EXPECT_EQ(LevelName(scenes), "Empty");
    EXPECT_TRUE(Errors().empty());
}

TEST_F(LevelTest, RandomRoadPointsComeFromTheFinishedRoads) {
    StoreRoads(1, 1);
    SceneManager& scenes = Scenes({"Levels/Paved"});
    RunFrames(1);
    const std::vector<bt::Vector3> expected = {{0, 0, 14}, {14, 0, 0}};
    std::vector<int> hits(expected.size(), 0);
    // If both roads are equally likely, 40 picks miss one of them with a chance of about 2 in
    // 2^40. The sum of 40 at the end shows that no other point was returned.
    for (int i = 0; i < 40; ++i) {
        const bt::Vector3 picked = scenes.GetRandomRoadPos();
        for (size_t r = 0; r < expected.size(); ++r)
            if (picked == expected[r]) ++hits[r];
    }
    EXPECT_GT(hits[0], 0);
    EXPECT_GT(hits[1], 0);
    EXPECT_EQ(hits[0] + hits[1], 40);
}

// No road type is stored, so both roads start as sand and the finished list is empty. The call
// then gives the zero vector and one error that names the method.
TEST_F(LevelTest, ARandomRoadPointWithoutAFinishedRoadIsReported) {
    SceneManager& scenes = Scenes({"Levels/Paved"});
    RunFrames(1);
    EXPECT_EQ(scenes.GetRandomRoadPos(), bt::Vector3::Zero());
    const std::vector<std::string> errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("GetRandomRoadPos"), std::string::npos) << errors[0];
}

}  // namespace
