// Drives the real `blacktop --headless` binary, as tests, tools and reviewers do.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/Extend.h"

namespace {

// What one finished run of the program leaves for a test to judge. `exitCode` is -1 when the shell
// did not end normally, and `output` mixes stdout and stderr, since the command line sends both to
// the same file.
struct RunResult {
    int exitCode;
    std::string output;
};

// Gives each test its own folder and runs the program in it as a child process. The usual path is
// to Write a script of JSON lines, run Blacktop with it, then Read and parse the state file the
// run wrote. Runs within one test share the stored game under `dir / "data"`: restart checks
// depend on that, while tests wanting a new game delete that folder between runs.
class HeadlessRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test binaries running at the same time apart, and the test name
        // keeps the tests within one binary apart.
        dir = std::filesystem::temp_directory_path() /
              ("blacktop-runner-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process id can come round again, so a folder left by an interrupted run may already
        // have this name; its stored game would otherwise be picked up by the first run.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // `environment`: "NAME=value" assignments the program runs under.
    RunResult Blacktop(const std::string& args, const std::string& environment = "") {
        // Each run overwrites this file, so the text is copied into the result before the next run
        // starts.
        std::string out = (dir / "output.txt").string();
        // The shell parses this line: assignments placed before the binary apply to this one
        // command, and `args` is split at its spaces, which lets one string carry several options
        // with their values.
        std::string command = environment + " " + std::string(BLACKTOP_BINARY) + " --headless --data-dir " +
                              (dir / "data").string() + " " + args + " >" + out + " 2>&1";
        int status = std::system(command.c_str());
        // std::system returns a wait status rather than an exit code, so it has to be unpacked.
        // The fallback of -1 matches none of the codes the tests expect, which are 0, 1 and 2.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Read(out)};
    }
    // Returns an empty string when the file cannot be opened. A run that wrote no state therefore
    // shows up as a JSON parse error in the caller, not as an error here.
    static std::string Read(const std::filesystem::path& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::string Path(const std::string& name) { return (dir / name).string(); }
    // Replaces a file already there. The temporary stream is closed at the end of the statement,
    // so the text is on disk before a following Blacktop call reads it.
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }

    // Holds scripts, state files and output.txt beside the stored game in `data`, so deleting
    // `data` alone starts a new game and keeps the script for the next run.
    std::filesystem::path dir;
};

TEST_F(HeadlessRunnerTest, RunsTheGameSceneForTheAskedFramesAndWritesItsState) {
    RunResult run = Blacktop("--frames 600 --state-json " + Path("s.json"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // With exceptions turned off, malformed text yields a discarded value, which the next line
    // turns into an ordinary test failure.
    auto state = nlohmann::json::parse(Read(Path("s.json")), nullptr, false);
    ASSERT_FALSE(state.is_discarded());
    EXPECT_EQ(state["frame"], 600);
    // No --dt is given, so this also pins the default step: 600 frames at 1/60 s make 10 s, with a
    // small allowance for rounding in the summed time.
    EXPECT_NEAR(state["time"].get<double>(), 10.0, 1e-3);
    EXPECT_EQ(state["log"]["error"], 0);
    EXPECT_EQ(state["gameState"], "Playing") << "the level load starts play";
    EXPECT_EQ(state["level"], 0);
    EXPECT_EQ(state["money"], 0);
    EXPECT_EQ(state["upgrades"], nlohmann::json::parse(R"({"ShovelCapacity": 1, "AsphaltCapacity": 1})"));
    EXPECT_EQ(state["worker"]["carries"], nlohmann::json::parse(R"({"Asphalt": 0, "SandBig": 0, "StoneMiddle": 0})"));
    // Nothing is paved yet: the town is still empty.
    EXPECT_EQ(state["tolls"], nlohmann::json::array());
    EXPECT_EQ(state["cars"], 0);
    EXPECT_EQ(state["walkers"], 0);
    EXPECT_EQ(state["buildings"], 0);
    EXPECT_EQ(state["tutorial"], 0) << "nothing dug yet: the tutorial still asks for sand";
    EXPECT_EQ(state["panels"], nlohmann::json::parse(R"(["MainPanel", "SettingPanel"])"));
    EXPECT_EQ(state["form"], "closed");
    EXPECT_EQ(state["moneyLabel"], "0");
    const auto& cracks = state["cracks"];
    EXPECT_EQ(cracks["lines"], 6) << "two across each sand road";
    EXPECT_EQ(cracks["open"], 6) << cracks;
    EXPECT_GT(cracks["sideCracks"].get<int>(), 0) << cracks;
    // Six lines of two pieces make 12, so a count above 12 can be reached only if the side
    // branches add pieces of their own.
    EXPECT_GT(cracks["pieces"].get<int>(), 12) << "two pieces a line and the branches' own";
}

TEST_F(HeadlessRunnerTest, TheBootAdaptsTheUiOnTabletShapedScreensOnly) {
    // The expected text is built by the same Colorful call with its colour markup, so the runs
    // need --log-markup for the log to contain it literally.
    const std::string adapted = Extend::Colorful("UI进行适配屏幕", bt::Color::Green());
    const std::string nothingToLoad = Extend::Colorful("无加载项", bt::Color::Red());
    // Each screen is paired with whether the adapting message should appear: 1536 by 2048 is 3:4
    // and gets it, 1080 by 1920 is 9:16 and must not.
    const std::pair<std::string, bool> screens[] = {{"1536x2048", true}, {"1080x1920", false}};
    for (const auto& [screen, adapts] : screens) {
        RunResult run = Blacktop("--screen " + screen + " --frames 5 --log-markup");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        // Comparing "was found" with the flag checks both directions in one line: the message has
        // to be present for the first screen and absent for the second.
        EXPECT_EQ(run.output.find(adapted) != std::string::npos, adapts) << screen << "\n" << run.output;
        EXPECT_NE(run.output.find(nothingToLoad), std::string::npos) << screen << "\n" << run.output;
    }
}

TEST_F(HeadlessRunnerTest, DebugKeyOneGivesAThousandMoney) {
    Write("input.jsonl", "{\"frame\": 3, \"key\": \"1\"}\n");
    // Six frames leave a few after the key press at frame 3, so the label has had time to follow
    // the money by the time the state is written.
    RunResult run = Blacktop("--frames 6 --log-markup --input " + Path("input.jsonl") + " --state-json " + Path("s.json"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find(Extend::Colorful("运行GetMoney事件", bt::Color::Green())), std::string::npos) << run.output;
    auto state = nlohmann::json::parse(Read(Path("s.json")));
    EXPECT_EQ(state["money"], 1000);
    EXPECT_EQ(state["moneyLabel"], "1000");
    // Money from the debug key comes without a haptic pulse, unlike a coin collected at a toll or
    // an upgrade bought in the shop, which other tests here count.
    EXPECT_EQ(state["haptics"], nlohmann::json::parse(R"({"light": 0, "medium": 0, "soft": 0})"));
}

TEST_F(HeadlessRunnerTest, TheRepairShopShowsBothUpgradeButtonsAndOneBuysAShovelLevel) {
    // The upgrade screenshot's walk to the repair shop with a thousand money, then a purchase.
    const std::string script = Read(BLACKTOP_SOURCE_DIR "/docs/screenshots/upgrade.jsonl");
    // The extra click is glued to the end of the documentation's script, so that file has to end
    // with a line break, and its own events have to leave the worker at the shop with the panel
    // open by frame 360.
    Write("input.jsonl", script + "{\"frame\": 360, \"click\": \"[UI]/Upgrade/Buttons/ShovelCapacity\"}\n");
    RunResult run = Blacktop("--frames 380 --input " + Path("input.jsonl") + " --state-json " + Path("s.json"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto state = nlohmann::json::parse(Read(Path("s.json")));
    EXPECT_EQ(state["log"]["warning"], 0) << run.output;
    EXPECT_EQ(state["log"]["error"], 0) << run.output;
    EXPECT_EQ(state["panels"], nlohmann::json::parse(R"(["MainPanel", "SettingPanel", "UpgradePanel"])"));
    EXPECT_EQ(state["upgrades"], nlohmann::json::parse(R"({"ShovelCapacity": 2, "AsphaltCapacity": 1})"));
    // The thousand less the 300 that the first shovel upgrade costs. The asphalt level above stays
    // at 1, which shows that the click reached one button and not its neighbour.
    EXPECT_EQ(state["money"], 700);
    EXPECT_EQ(state["moneyLabel"], "700");
    EXPECT_EQ(state["haptics"]["medium"], 1);
}

TEST_F(HeadlessRunnerTest, PavingEveryRoadCompletesTheLevelAndTheClaimPaysOnceAndLoadsTheNextLevel) {
    // The complete screenshot's run: asphalt and easy roads from the debug keys, then Road1, Road2
    // and Road3 paved in one pass each; the reward comes up once the first cars have left.
    const std::string script = Read(BLACKTOP_SOURCE_DIR "/docs/screenshots/complete.jsonl");
    Write("input.jsonl", script);
    // This run stops at the frame where the claim will be clicked later, so it shows the reward
    // still waiting: the complete panel is up and nobody has pressed it.
    RunResult shown = Blacktop("--frames 3100 --input " + Path("input.jsonl") + " --state-json " + Path("s.json"));
    ASSERT_EQ(shown.exitCode, 0) << shown.output;
    auto state = nlohmann::json::parse(Read(Path("s.json")));
    EXPECT_EQ(state["gameState"], "Complete");
    EXPECT_EQ(state["panels"], nlohmann::json::parse(R"(["CompletePanel", "SettingPanel"])"));
    EXPECT_EQ(state["form"], "closed");
    for (const auto& road : state["roads"]) EXPECT_EQ(road["type"], "AsphaltRoad") << road["name"];

    // The claim is clicked twice, ten frames apart, while the first claim is still waiting to load
    // the next level. The second click must not pay again.
    Write("input.jsonl", script + "{\"frame\": 3100, \"click\": \"[UI]/Complete/CompleteBtn\"}\n" +
                             "{\"frame\": 3110, \"click\": \"[UI]/Complete/CompleteBtn\"}\n");
    // 3 s of framework time are 151 frames from the claim.
    for (const auto& [frames, level] : {std::pair{3245, 0}, std::pair{3270, 1}}) {
        // Both lengths replay the script from a new game. Without this the second run would start
        // from what the one before it stored, and the clicks would land in a different situation.
        std::filesystem::remove_all(dir / "data");
        RunResult run = Blacktop("--frames " + std::to_string(frames) + " --input " + Path("input.jsonl") +
                                 " --state-json " + Path("s.json"));
        ASSERT_EQ(run.exitCode, 0) << run.output;
        state = nlohmann::json::parse(Read(Path("s.json")));
        // The claim at frame 3100 plus 151 frames gives 3251 for the level change, so 3245 still
        // sees level 0 and 3270 already sees level 1. The money is the same on both sides of the
        // change.
        EXPECT_EQ(state["level"], level) << frames;
        EXPECT_EQ(state["money"], 5000) << "paid once, at frame " << frames;
        EXPECT_EQ(state["moneyLabel"], "5000") << frames;
    }
    // `state` is declared outside the loop, so here it holds the later run, the one at frame 3270
    // in the next level.
    EXPECT_EQ(state["gameState"], "Playing");
    EXPECT_EQ(state["panels"], nlohmann::json::parse(R"(["MainPanel", "SettingPanel"])"));
    EXPECT_EQ(state["log"]["error"], 0);
}

// Checks direction and distance separately: the position divided by its length has to match the
// wanted direction, and the length itself has to stay within what the top speed allows.
TEST_F(HeadlessRunnerTest, AScriptedDragWalksTheWorkerThatWayAtMostAtItsTopSpeed) {
    struct Case {
        const char* name;
        float dx, dy;        // the drag on screen, pixels
        float wantX, wantZ;  // the way the worker should go, under the scene's unturned camera
    };
    // Screen y grows upwards here, so "up" adds 100 to y and means +z in the world. The wanted
    // vectors need not have length one, as they are normalised below: (-1, -1) becomes about
    // (-0.707, -0.707).
    const Case cases[] = {{"right", 100, 0, 1, 0}, {"up", 0, 100, 0, 1}, {"down-left", -80, -80, -1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // std::to_string turns the float 640 into "640.000000", which is still a valid JSON
        // number. The finger goes down first and moves two frames later, because the drag is
        // measured from where it went down.
        Write("drag.jsonl", "{\"frame\": 10, \"pointer\": \"down\", \"x\": 540, \"y\": 700}\n"
                            "{\"frame\": 12, \"pointer\": \"move\", \"x\": " + std::to_string(540 + c.dx) +
                                ", \"y\": " + std::to_string(700 + c.dy) + "}\n{\"frame\": 130, \"pointer\": \"up\"}\n");
        RunResult run = Blacktop("--frames 150 --input " + Path("drag.jsonl") + " --state-json " + Path("s.json"));
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const auto position = nlohmann::json::parse(Read(Path("s.json")))["worker"]["position"];
        // The position is used directly as the way walked, which rests on the worker starting at x
        // = 0 and z = 0. Index 1, the height, is left out.
        const float x = position[0].get<float>(), z = position[2].get<float>();
        // The upper bound below works out as 3.5 * (2 + 0.02) + 0.001 = 7.071 units. The lower
        // bound of 1 makes sure the worker really left, so the divisions by `moved` mean
        // something.
        const float moved = std::sqrt(x * x + z * z);
        EXPECT_GT(moved, 1.0f);
        // Held 120 frames at 3.5 units a second, plus the physics step under way when it lets go.
        EXPECT_LE(moved, 3.5f * (120 / 60.0f + 0.02f) + 1e-3f);
        const float wantLength = std::sqrt(c.wantX * c.wantX + c.wantZ * c.wantZ);
        EXPECT_NEAR(x / moved, c.wantX / wantLength, 1e-3f);
        EXPECT_NEAR(z / moved, c.wantZ / wantLength, 1e-3f);
        // The next direction has to begin with a new game at the start position, not with anything
        // this walk stored.
        std::filesystem::remove_all(dir / "data");
    }
}

// Three runs share one stored game: the first looks at an untouched level, the second paves a
// road, and the third starts again with no input to see what was kept. Deleting `data` between
// them would defeat the test.
TEST_F(HeadlessRunnerTest, TheLevelLoadsIntoPlayWithItsRoadsAndAPaintedRoadStaysAsphaltAfterARestart) {
    RunResult fresh = Blacktop("--frames 5 --state-json " + Path("fresh.json"));
    ASSERT_EQ(fresh.exitCode, 0) << fresh.output;
    auto state = nlohmann::json::parse(Read(Path("fresh.json")));
    EXPECT_EQ(state["gameState"], "Playing");
    ASSERT_EQ(state["roads"].size(), 3u);
    for (const auto& road : state["roads"]) {
        EXPECT_EQ(road["type"], "SandRoad") << road;
        EXPECT_EQ(road["displayName"], "") << road;
        EXPECT_EQ(road["coverage"], nlohmann::json::parse("[1.0, 1.0, 1.0, 1.0]")) << road;
    }

    // Five pieces of asphalt, the easy finish, then a long drag up the first road.
    std::string script;
    // Frames 3 to 7 press the key once each, which makes the five pieces that the asphalt check
    // further down compares against.
    for (int frame = 3; frame <= 7; ++frame)
        script.append("{\"frame\": ").append(std::to_string(frame)).append(", \"key\": \"4\"}\n");
    // The finish key comes at frame 8, after the asphalt and before the drag. The finger is then
    // held until frame 900, nearly 15 seconds of walking straight up the road.
    script += "{\"frame\": 8, \"key\": \"6\"}\n"
              "{\"frame\": 10, \"pointer\": \"down\", \"x\": 540, \"y\": 700}\n"
              "{\"frame\": 12, \"pointer\": \"move\", \"x\": 540, \"y\": 800}\n"
              "{\"frame\": 900, \"pointer\": \"up\"}\n";
    Write("paint.jsonl", script);
    RunResult paint = Blacktop("--frames 960 --input " + Path("paint.jsonl") + " --state-json " + Path("painted.json"));
    ASSERT_EQ(paint.exitCode, 0) << paint.output;
    state = nlohmann::json::parse(Read(Path("painted.json")));
    const auto& road1 = state["roads"][0];
    EXPECT_EQ(road1["name"], "Road1");
    EXPECT_EQ(road1["type"], "AsphaltRoad") << road1;
    EXPECT_LT(state["worker"]["carries"]["Asphalt"].get<int>(), 5) << "painting spends asphalt";
    EXPECT_EQ(state["roads"][1]["type"], "SandRoad");
    EXPECT_EQ(state["cracks"]["closed"], 2) << "the paved road's cracks closed: " << state["cracks"];
    // Two lines closed and four open add up to the six that a new level has, so paving one road
    // left the cracks of the others alone.
    EXPECT_EQ(state["cracks"]["open"], 4);

    // Runs on the data the painting run stored. The fresh run at the top has the same five frames
    // and no input either, so the differences between the two states come from storage.
    RunResult restart = Blacktop("--frames 5 --state-json " + Path("restart.json"));
    ASSERT_EQ(restart.exitCode, 0) << restart.output;
    state = nlohmann::json::parse(Read(Path("restart.json")));
    EXPECT_EQ(state["roads"][0]["type"], "AsphaltRoad");
    EXPECT_EQ(state["roads"][1]["type"], "SandRoad");
    EXPECT_EQ(state["cracks"]["closed"], 2) << "a road restored as asphalt shows no cracks: " << state["cracks"];
    // Five frames after the start the cracks of the unpaved roads are still on their way, so they
    // count as "opening"; the longer runs above find them "open".
    EXPECT_EQ(state["cracks"]["opening"], 4);
}

// A walk on a 540 x 960 screen: legs of a full drag held towards (x, z) in the world for some seconds,
// or pauses with the finger up. The camera looks north, so the drag's screen direction is the world's.
struct Leg {
    // `x` and `z` give a direction only, since Script stretches each drag to the same length. How
    // far the worker gets depends on `seconds`, and both being zero marks a pause.
    float x, z, seconds;
};
// A pause is a leg without a direction, which Script recognises before it would have to divide by
// the leg's length.
constexpr Leg Pause(float seconds) { return {0, 0, seconds}; }

// Events as JSON lines, together with the first frame that is free after them. Passing `frames` as
// the `start` of another Script call chains two walks, and using it as the run's length stops just
// after the last leg.
struct Walk {
    std::string script;
    int frames;
};
// `start`: the frame of the first leg; `frames` ends up at the frame after the last.
Walk Script(std::initializer_list<Leg> legs, int start = 10) {
    // `walk.frames` serves as the clock while the script is built: each event is stamped with its
    // current value, so moving it forward is what puts time between events.
    Walk walk{"", start};
    // Takes the event by value because it adds the frame to it. dump() without an indent keeps the
    // object on one line, as the line-by-line script format needs.
    auto line = [&](nlohmann::json event) {
        event["frame"] = walk.frames;
        walk.script += event.dump() + "\n";
    };
    for (const Leg& leg : legs) {
        // Converts at 60 frames a second and cuts off the fraction: 1.64 s is 98.4 and becomes 98
        // frames.
        const int held = static_cast<int>(leg.seconds * 60.0f);
        if (leg.x == 0 && leg.z == 0) {
            walk.frames += held;
            continue;
        }
        // Cannot be zero, because a leg with both parts zero was handled as a pause just above.
        const float length = std::hypot(leg.x, leg.z);
        line({{"pointer", "down"}, {"x", 270}, {"y", 500}});
        ++walk.frames;
        // The drag ends 100 pixels from where it began, rounded to whole pixels. For (0.67, -6.9)
        // the length is about 6.93, so the finger moves from (270, 500) to (280, 400).
        line({{"pointer", "move"}, {"x", std::lround(270 + 100 * leg.x / length)},
              {"y", std::lround(500 + 100 * leg.z / length)}});
        walk.frames += held;
        line({{"pointer", "up"}});
        // A walking leg thus takes its held frames plus three. With the default start, a leg of 6
        // s goes down at 10, moves at 11, lifts at 371 and leaves 373 as the next free frame.
        walk.frames += 2;
    }
    return walk;
}

// Sand mound, sand pad, stone mound, stone pad, the mixer's pad until the asphalt is out, then up
// the first road left of its middle and back down right of it; the name form is open at the end.
Walk FromNothingToThePavedFirstRoad() {
    // The legs follow on from each other, so changing one shifts the place where the later ones
    // begin. In all they end at frame 3534, which leaves 65 frames before the one-minute limit
    // that the production test sets on this walk.
    return Script({{-1, 0, 6},           {0.67f, -6.9f, 2}, Pause(1.5f), {1, 0, 3},
                   {0, 1, 7},            {-3.62f, -4.44f, 1.64f},       Pause(2),
                   {-3.5f, -3.4f, 1.4f}, Pause(9),          {-0.7f, 15.3f, 4.4f},
                   {0, 1, 9.5f},         {1, 0, 0.8f},      {0, -1, 10}});
}

// Appends one event at a frame the caller chooses, for clicks, keys and text that fall between
// walks. The event is taken by value so that stamping it leaves the caller's object alone.
void AddLine(std::string& script, nlohmann::json event, int frame) {
    event["frame"] = frame;
    script += event.dump() + "\n";
}

// Types `name` into the open road-name form and confirms it, from `frame` on for 7 frames.
void NameTheRoad(std::string& script, const std::string& name, int frame) {
    // The order matters: the click puts the focus into the field, the text goes to the focused
    // field, and the button confirms it. The three frames between the steps let each take effect
    // before the next.
    AddLine(script, {{"click", "[UI]/Main/RoadNamespace/NameInput"}}, frame);
    AddLine(script, {{"text", name}}, frame + 3);
    AddLine(script, {{"click", "[UI]/Main/RoadNamespace/NameBtn"}}, frame + 6);
}

// Five pieces of asphalt and the easy finish from the debug keys, from `frame` on for 6 frames.
void AsphaltAndEasyRoad(std::string& script, int frame) {
    // The presses fall on `frame` to `frame + 4` and the finish on `frame + 5`. Callers start
    // their next walk at `frame + 8`, clear of these events.
    for (int i = 0; i < 5; ++i) AddLine(script, {{"key", "4"}}, frame + i);
    AddLine(script, {{"key", "6"}}, frame + 5);
}

// The second walk has to fill up on sand first, as it passes that mound, and still end with a full
// load of stone. Both runs stop two frames after the finger lifts at the mound.
TEST_F(HeadlessRunnerTest, DiggingIntoAMoundFillsTheWorkersBackWithItsChunksWithinSixSeconds) {
    // From the start west into the sand mound, then south-east round to the stone mound's south side.
    const std::pair<Walk, const char*> digs[] = {
        {Script({{-1, 0, 6}}), "SandBig"},
        {Script({{-1, 0, 6}, {0.67f, -6.9f, 2}, {1, 0, 3}, {0, 1, 6}}), "StoneMiddle"}};
    for (const auto& [walk, kind] : digs) {
        Write("dig.jsonl", walk.script);
        // The stone walk has to begin with an empty back at the start position, so the sand run's
        // stored game is removed.
        std::filesystem::remove_all(dir / "data");
        RunResult run = Blacktop("--screen 540x960 --frames " + std::to_string(walk.frames) + " --input " +
                                 Path("dig.jsonl") + " --state-json " + Path("dig.json"));
        ASSERT_EQ(run.exitCode, 0) << run.output;
        auto state = nlohmann::json::parse(Read(Path("dig.json")));
        // Six is what a worker carries with ShovelCapacity at its starting level of 1, so the
        // count says both that digging worked and that it stopped at the limit.
        EXPECT_EQ(state["worker"]["carries"][kind], 6) << kind << ": a full first-level shovel";
    }
}

// Plays the production chain with drags alone, without debug keys, and then starts the program
// again on the same data to compare containers, loads, road and tutorial step with the first run.
TEST_F(HeadlessRunnerTest, FromNothingTheWorkerDigsFeedsTheLineAndPavesTheFirstRoadWhichARestartKeeps) {
    const Walk walk = FromNothingToThePavedFirstRoad();
    Write("production.jsonl", walk.script);
    RunResult run = Blacktop("--screen 540x960 --frames " + std::to_string(walk.frames) + " --input " +
                             Path("production.jsonl") + " --state-json " + Path("run.json"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_LT(walk.frames, 60 * 60) << "within a minute of play";
    auto state = nlohmann::json::parse(Read(Path("run.json")));
    EXPECT_EQ(state["log"]["error"], 0) << run.output;
    EXPECT_EQ(state["roads"][0]["type"], "AsphaltRoad") << state["roads"][0];
    EXPECT_EQ(state["roads"][1]["type"], "SandRoad");
    EXPECT_EQ(state["tutorial"], 6) << "the tutorial led the same way and waits for the money of an upgrade";
    EXPECT_EQ(state["worker"]["carries"]["SandBig"], 0);
    EXPECT_EQ(state["worker"]["carries"]["StoneMiddle"], 0);
    // Kept as a number because it is compared three times: it has to lie strictly between 0 and 6,
    // and the container on the worker's back has to report the same count.
    const int asphalt = state["worker"]["carries"]["Asphalt"].get<int>();
    EXPECT_GT(asphalt, 0) << "one load of the mixer's asphalt paves a road with some to spare";
    EXPECT_LT(asphalt, 6) << "and painting spent some";
    // A reference into `state`, not a copy, so `state` must stay unchanged until the comparison
    // after the restart; that is why the second run's result goes into `again`.
    const auto& containers = state["containers"];
    EXPECT_EQ(containers["0Asphalt_Back"], asphalt);
    // These names are looked up in a const JSON object, where indexing a key that does not exist
    // is not allowed. If a container is renamed, this list has to follow.
    for (const char* tray : {"0Tray_InPad_StoneCrusher_FactoryLine", "0Stack_OutTray_SandCrusher_FactoryLine",
                             "0Stack_OutTray_StoneCrusher_FactoryLine", "0Tray_AsphaltPad_FactoryLine"})
        EXPECT_EQ(containers[tray], 0) << tray << " passed everything on: " << containers;

    RunResult restart = Blacktop("--frames 5 --state-json " + Path("restart.json"));
    ASSERT_EQ(restart.exitCode, 0) << restart.output;
    auto again = nlohmann::json::parse(Read(Path("restart.json")));
    EXPECT_EQ(again["containers"], containers);
    EXPECT_EQ(again["worker"]["carries"], state["worker"]["carries"]);
    EXPECT_EQ(again["roads"][0]["type"], "AsphaltRoad");
    EXPECT_EQ(again["tutorial"], 6) << "the stored step";
}

// Up the first road with nothing to paint with, east onto the second, then asphalt, the easy finish
// and a pass east along it; the road is named (from `naming` on), the first car comes and goes, and
// the worker walks north-east onto the east toll's cash pad, leaving it at `frames`.
// From nothing to the first road paved and named "Quarry Road", money from the debug key, and a
// shovel level bought at the repair shop; `frames` is the frame of the buy.
Walk FromNothingToAShovelBought() {
    // The frames run on from the first walk's end at 3534: naming from 3544 to 3550, the money key
    // at 3554, the walk to the shop from 3604 to 3763, and the buying click a hundred frames later
    // at 3863.
    const Walk first = FromNothingToThePavedFirstRoad();
    Walk walk{first.script, 0};
    NameTheRoad(walk.script, "Quarry Road", first.frames + 10);
    AddLine(walk.script, {{"key", "1"}}, first.frames + 20);
    const Walk toShop = Script({{7.3f, 6.5f, 2.6f}}, first.frames + 70);
    walk.script += toShop.script;
    // Unlike the value Script returns, this is the frame of the last event itself, not a free one
    // after it. Users of the walk therefore add some frames before they look at the result or go
    // on.
    walk.frames = toShop.frames + 100;  // the upgrade panel opens a moment after the worker stops
    AddLine(walk.script, {{"click", "[UI]/Upgrade/Buttons/ShovelCapacity"}}, walk.frames);
    return walk;
}

// Carries the frame of the naming beside the end of the walk, because the test takes one of its
// looks at the town relative to the moment the road gets its name.
struct TownWalk {
    std::string script;
    int naming;
    int frames;
};
// Chains two walks with keys and naming in between, each placed relative to the end of the last.
// In numbers: the first walk ends at 490, the keys start there, painting runs from 498 to 981,
// naming starts at 991, and the walk to the pad goes from 1891 to 2014.
TownWalk ToTheEastTollsCashPad() {
    const Walk there = Script({{0, 1, 6.4f}, {1, 0, 1.5f}});
    std::string script = there.script;
    AsphaltAndEasyRoad(script, there.frames);
    const Walk paint = Script({{1, 0, 8}}, there.frames + 8);
    script += paint.script;
    const int naming = paint.frames + 10;
    NameTheRoad(script, "Harbour Road", naming);
    // The 900 frames are 15 seconds of standing still, time for the first car to arrive, pay and
    // leave before the worker sets out for the pad.
    const Walk toPad = Script({{0.9f, 1, 2}}, naming + 900);
    return {script + toPad.script, naming, toPad.frames};
}

TEST_F(HeadlessRunnerTest, APavedEastRoadUnlocksItsTollWhoseFirstCarBringsTheTownAndWhoseCashPadPays) {
    const TownWalk town = ToTheEastTollsCashPad();
    const int naming = town.naming;
    const Walk toPad{town.script, town.frames};
    Write("town.jsonl", town.script);

    // Replays the whole script from a new game and stops at the given frame, so the three states
    // below are moments of one and the same story. This works because equal input gives equal
    // runs. EXPECT is used since ASSERT cannot be used in a function that returns a value.
    auto stateAt = [&](int frames) {
        std::filesystem::remove_all(dir / "data");
        RunResult run = Blacktop("--screen 540x960 --frames " + std::to_string(frames) + " --input " +
                                 Path("town.jsonl") + " --state-json " + Path("town.json"));
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return nlohmann::json::parse(Read(Path("town.json")));
    };
    const std::string box = "0Tray_Cash_Booth_TollEast_Town";

    // Frame 1051, shortly after the name was confirmed at 997: the car is on the road, its coin is
    // already in the box, and nothing has been built yet.
    const auto driving = stateAt(naming + 60);
    EXPECT_EQ(driving["roads"][1]["type"], "AsphaltRoad");
    EXPECT_EQ(driving["roads"][1]["displayName"], "Harbour Road");
    EXPECT_EQ(driving["roads"][0]["type"], "SandRoad") << "walked up the first road with nothing to paint with";
    EXPECT_EQ(driving["tolls"], nlohmann::json::array({"TollEast"}));
    EXPECT_EQ(driving["cars"], 1) << "the first car drives in";
    EXPECT_EQ(driving["walkers"], 0);
    EXPECT_EQ(driving["buildings"], 0);
    EXPECT_EQ(driving["containers"][box], 1) << "its coin is in the toll's box";

    // Frame 1954, in the middle of the last leg: the car is gone and the buildings stand, but the
    // worker has not reached the pad, so the coin is still in the box and the money is 0.
    const auto settled = stateAt(toPad.frames - 60);
    EXPECT_EQ(settled["cars"], 0) << "the first car left through its toll";
    EXPECT_EQ(settled["buildings"], 3) << "the east block rose";
    EXPECT_GE(settled["walkers"].get<int>(), 3) << "a walker per building from the car, then the buildings' own";
    EXPECT_EQ(settled["containers"][box], 1);
    EXPECT_EQ(settled["money"], 0);

    // Frame 2134, two seconds after the walk's end, which leaves time for the coin to get from the
    // box into the money.
    const auto paid = stateAt(toPad.frames + 120);
    EXPECT_EQ(paid["log"]["error"], 0);
    EXPECT_EQ(paid["containers"][box], 0);
    EXPECT_EQ(paid["money"], 20) << "one coin of 20";
    // Taking the difference of two moments leaves out the light pulses from earlier in the run, so
    // what remains belongs to the collected coin.
    EXPECT_EQ(paid["haptics"]["light"].get<int>() - settled["haptics"]["light"].get<int>(), 1) << "a pulse per coin";
    EXPECT_EQ(paid["containers"]["0Tray_Cash_Booth_TollWest_Town"], 0) << "the west toll stays locked and empty";
}

TEST_F(HeadlessRunnerTest, FromNothingTheTutorialAnUpgradeAndThreeNamedRoadsLeadToTheRewardAndTheNextLevel) {
    // The first road from the production walk, money from the debug key for the repair shop (the
    // tutorial's last step), then the second road paved east and the third west, with the debug
    // keys' asphalt and easy finish; every road is named.
    const Walk first = FromNothingToThePavedFirstRoad();
    const Walk toShovel = FromNothingToAShovelBought();
    std::string script = toShovel.script;
    // Each stretch below is placed relative to the end of the one before, so a change to an
    // earlier walk moves the rest along. With the buy at 3863, the second road is painted until
    // 4539 and the third until 5642.
    const int buy = toShovel.frames;
    // Waits 20 frames after the buy before walking off, which leaves room for the look at frame
    // buy + 17 while the worker is still standing in the shop.
    const Walk toSecond = Script({{-0.75f, 9.4f, 2.7f}}, buy + 20);
    script += toSecond.script;
    AsphaltAndEasyRoad(script, toSecond.frames);
    const Walk second = Script({{1, 0, 8}}, toSecond.frames + 8);
    script += second.script;
    NameTheRoad(script, "Harbour Road", second.frames + 10);
    const Walk toThird = Script({{-1, 0, 3.2f}}, second.frames + 30);
    script += toThird.script;
    AsphaltAndEasyRoad(script, toThird.frames);
    const Walk third = Script({{0, 1, 0.4f}, {-1, 0, 14}}, toThird.frames + 8);
    script += third.script;
    // In numbers: the last name is typed from 5652 and confirmed at 5658, and the claim is clicked
    // at 5700 and 5710. The second click checks that the reward is paid once.
    const int complete = third.frames + 10;
    NameTheRoad(script, "Mill Lane", complete);
    const int claim = complete + 48;
    AddLine(script, {{"click", "[UI]/Complete/CompleteBtn"}}, claim);
    AddLine(script, {{"click", "[UI]/Complete/CompleteBtn"}}, claim + 10);
    Write("tour.jsonl", script);

    // One run for each moment looked at, always from a new game. The two checks inside hold at
    // whichever frame is asked for: no errors so far, and a money label that agrees with the
    // money.
    auto stateAt = [&](int frames) {
        std::filesystem::remove_all(dir / "data");
        RunResult run = Blacktop("--screen 540x960 --frames " + std::to_string(frames) + " --input " +
                                 Path("tour.jsonl") + " --state-json " + Path("tour.json"));
        EXPECT_EQ(run.exitCode, 0) << run.output;
        auto state = nlohmann::json::parse(Read(Path("tour.json")));
        EXPECT_EQ(state["log"]["error"], 0) << frames << "\n" << run.output;
        EXPECT_EQ(state["moneyLabel"], std::to_string(state["money"].get<int>())) << frames;
        return state;
    };
    // Ends right after the first walk, ten frames before the script starts to type, so the name
    // form is still waiting for an answer.
    const auto named = stateAt(first.frames);
    EXPECT_EQ(named["tutorial"], 6);
    EXPECT_EQ(named["form"], "open") << "the first road asks for its name";
    EXPECT_EQ(named["money"], 0);

    const auto bought = stateAt(buy + 17);
    EXPECT_EQ(bought["tutorial"], 7) << "the repair shop finished the tutorial";
    EXPECT_EQ(bought["panels"], nlohmann::json::parse(R"(["MainPanel", "SettingPanel", "UpgradePanel"])"));
    EXPECT_EQ(bought["upgrades"]["ShovelCapacity"], 2);
    EXPECT_EQ(bought["money"], 700) << "a thousand from the key less the shovel's 300";
    EXPECT_EQ(bought["roads"][0]["displayName"], "Quarry Road");

    // Frame 5675 lies between the last name's confirmation and the first claim, so the level is
    // complete and the reward has not been added to the 700 yet.
    const auto done = stateAt(complete + 23);
    EXPECT_EQ(done["gameState"], "Complete");
    EXPECT_EQ(done["panels"], nlohmann::json::parse(R"(["CompletePanel", "SettingPanel"])"));
    EXPECT_EQ(done["money"], 700);
    const char* names[] = {"Quarry Road", "Harbour Road", "Mill Lane"};
    ASSERT_EQ(done["roads"].size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(done["roads"][i]["type"], "AsphaltRoad") << i;
        EXPECT_EQ(done["roads"][i]["displayName"], names[i]) << i;
    }

    // 3 s of framework time are 151 frames from the claim.
    for (const auto& [frames, level] : {std::pair{claim + 145, 0}, std::pair{claim + 170, 1}}) {
        // Looks at 5845 and 5870, on either side of the level change expected at 5851. The reward
        // is paid before the change, and the money and the finished tutorial carry over into the
        // next level.
        const auto paid = stateAt(frames);
        EXPECT_EQ(paid["level"], level) << frames;
        EXPECT_EQ(paid["money"], 700 + 5000) << "paid once, at frame " << frames;
        EXPECT_EQ(paid["gameState"], level == 0 ? "Complete" : "Playing") << frames;
        EXPECT_EQ(paid["tutorial"], 7) << frames;
    }
}

TEST_F(HeadlessRunnerTest, ScriptedClicksPressNamedControlsAndReportMissingOnes) {
    // The first line names a control that exists and has to pass in silence; the second names one
    // that does not. Messages count script lines from 1, so the complaint has to carry the number
    // 2.
    Write("input.jsonl", "{\"frame\": 2, \"click\": \"[UI]/Main\"}\n{\"frame\": 3, \"click\": \"[UI]/Nowhere\"}\n");
    RunResult run = Blacktop("--frames 6 --input " + Path("input.jsonl") + " --state-json " + Path("s.json"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("input.jsonl:1:"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("input.jsonl:2: no control at \"[UI]/Nowhere\""), std::string::npos) << run.output;
    // A click that finds no control is a warning and leaves the exit code at 0, whereas a line
    // that cannot be understood counts as an error, as the tests of bad scripts show.
    EXPECT_EQ(nlohmann::json::parse(Read(Path("s.json")))["log"]["warning"], 1);
}

TEST_F(HeadlessRunnerTest, FrameTimeAndRunsAreRepeatable) {
    ASSERT_EQ(Blacktop("--frames 90 --dt 0.02 --seed 7 --state-json " + Path("a.json")).exitCode, 0);
    ASSERT_EQ(Blacktop("--frames 90 --dt 0.02 --seed 7 --state-json " + Path("b.json")).exitCode, 0);
    // Compares the files as text, so even the last digit of a number has to agree, which is
    // stricter than comparing parsed values within a tolerance.
    EXPECT_EQ(Read(Path("a.json")), Read(Path("b.json")));
    auto state = nlohmann::json::parse(Read(Path("a.json")));
    // 90 frames of 0.02 s make 1.8 s; at the default step it would be 1.5 s, so this also shows
    // that --dt was obeyed.
    EXPECT_NEAR(state["time"].get<double>(), 1.8, 1e-4);
}

// The same seed plays the same game wherever its files lie: a longer assets path moves everything
// on the heap, so anything ordered by address (agents parted by their pointers did) shows here.
TEST_F(HeadlessRunnerTest, TheBotPlaysTheSameLevelFromAssetsAtPathsOfAnyLength) {
    const std::filesystem::path assets = std::filesystem::path(BLACKTOP_SOURCE_DIR) / "assets";
    std::vector<std::string> logs;
    // Both runs get the same seed and the same copied assets and differ in the length of the
    // folder name.
    for (const std::string folder : {"a", "assets-copied-to-a-folder-whose-path-is-a-good-deal-longer"}) {
        std::filesystem::copy(assets, dir / folder, std::filesystem::copy_options::recursive);
        std::filesystem::remove_all(dir / "data");
        // Named after the folder, so the second run's log does not overwrite the first.
        const std::string log = Path(folder + ".jsonl");
        RunResult run = Blacktop("--bot --bot-levels 1 --seed 1 --assets " + Path(folder) +
                                 " --state-every 60 --state-log " + log);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        // Two bots that got stuck in the same way would also write equal logs, so each run has to
        // prove that it finished the level.
        ASSERT_NE(run.output.find("level 1 finished"), std::string::npos) << run.output;
        logs.push_back(Read(log));
    }
    EXPECT_FALSE(logs[0].empty());
    // Compares with == inside EXPECT_TRUE so that a failure does not print both logs in full. The
    // message counts the line breaks before the first difference and adds one, which gives the
    // line number; the four-iterator mismatch also copes with logs of different lengths.
    EXPECT_TRUE(logs[0] == logs[1]) << "the state logs part ways from line "
                                    << std::count(logs[0].begin(),
                                                  std::mismatch(logs[0].begin(), logs[0].end(), logs[1].begin(),
                                                                logs[1].end())
                                                      .first,
                                                  '\n') + 1;
}

TEST_F(HeadlessRunnerTest, BadScriptLinesAreReportedWithTheirLineNumberAndSkipped) {
    // One good line followed by two bad ones, the first not JSON and the second with an unknown
    // pointer action. Each bad line adds one error, yet the run goes on and ends with exit code 0.
    Write("input.jsonl", "{\"frame\": 5, \"key\": \"1\"}\nnot json\n{\"frame\": 6, \"pointer\": \"sideways\"}\n");
    RunResult run = Blacktop("--frames 10 --input " + Path("input.jsonl") + " --state-json " + Path("s.json"));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("input.jsonl:2:"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("input.jsonl:3:"), std::string::npos) << run.output;
    EXPECT_EQ(nlohmann::json::parse(Read(Path("s.json")))["log"]["error"], 2);
}

TEST_F(HeadlessRunnerTest, DeepHugeOrInfiniteScriptLinesAreToldBrieflyAndTheDragAfterThemStillWalks) {
    // 1 << 20 is 1,048,576 characters, used for both the key and the click. If a message repeated
    // the value in full, the output would go far beyond the 20,000 bytes allowed below.
    const std::string huge(1 << 20, 'k');
    // 1e39 and 1e300 are valid JSON and fit a double, but are too large for a float, where they
    // would become infinite. Both come during the drag and before its valid move, so a value that
    // slipped through would spoil the joystick and fail the last check.
    Write("input.jsonl", "{\"frame\": 2, \"text\": " + std::string(60000, '[') + std::string(60000, ']') + "}\n" +
                             "{\"frame\": 3, \"key\": \"" + huge + "\"}\n{\"frame\": 3, \"click\": \"" + huge + "\"}\n" +
                             "{\"frame\": 10, \"pointer\": \"down\", \"x\": 540, \"y\": 700}\n"
                             "{\"frame\": 11, \"pointer\": \"move\", \"x\": 1e39, \"y\": 700}\n"
                             "{\"frame\": 11, \"pointer\": \"move\", \"x\": 540, \"y\": 1e300}\n"
                             "{\"frame\": 12, \"pointer\": \"move\", \"x\": 640, \"y\": 700}\n"
                             "{\"frame\": 130, \"pointer\": \"up\"}\n");
    RunResult run = Blacktop("--frames 150 --input " + Path("input.jsonl") + " --state-json " + Path("s.json"));
    // Shows just the start of the output, since a failure here could come with megabytes of text.
    ASSERT_EQ(run.exitCode, 0) << run.output.substr(0, 2000);
    EXPECT_LT(run.output.size(), 20000u) << "messages quote excerpts, not megabytes";
    for (const char* told : {"input.jsonl:1: nested deeper than 64 levels", "input.jsonl:2: unknown key name \"kkk",
                             "input.jsonl:5: \"x\" must be a number from -1e6 to 1e6, not 1e+39",
                             "input.jsonl:6: \"y\" must be a number from -1e6 to 1e6, not 1e+300"})
        EXPECT_NE(run.output.find(told), std::string::npos) << told;
    const auto state = nlohmann::json::parse(Read(Path("s.json")));
    EXPECT_EQ(state["log"]["error"], 4);
    EXPECT_EQ(state["log"]["warning"], 1) << "the click names no control";
    EXPECT_GT(state["worker"]["position"][0].get<float>(), 1.0f) << "the joystick still drags to the right";
}

TEST_F(HeadlessRunnerTest, CheckAssetsPassesOnTheGameAndListsEveryErrorOfBadData) {
    // This mode reports through both the exit code and the text: 0 with no data errors, 1 as soon
    // as there are some.
    RunResult good = Blacktop("--check-assets");
    EXPECT_EQ(good.exitCode, 0) << good.output;
    EXPECT_NE(good.output.find("0 data errors"), std::string::npos) << good.output;

    // The directory macro expands to a string literal, and neighbouring literals are joined, so
    // this is a single argument string with the fixture's full path.
    RunResult bad = Blacktop("--check-assets --assets " BLACKTOP_SOURCE_DIR "/tests/fixtures/bad-assets");
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.output.find("Broken.json: malformed JSON"), std::string::npos) << bad.output;
    EXPECT_NE(bad.output.find("Mistakes/Dangling: "), std::string::npos) << bad.output;
    EXPECT_NE(bad.output.find("Teleporter"), std::string::npos) << bad.output;
}

TEST_F(HeadlessRunnerTest, CheckAssetsLoadsEveryPictureTemplatesNameAsTheGameWouldAndNamesEachFailure) {
    RunResult bad = Blacktop("--check-assets --assets " BLACKTOP_SOURCE_DIR "/tests/fixtures/bad-pictures");
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.output.find("4 data errors"), std::string::npos) << bad.output;
    const std::string file = "bad-pictures/Prefabs/Pictures.json: ";
    // Seven fragments of four messages. Where a message contains a path that depends on the
    // machine, its beginning and its end are looked for separately; the last fragment covers the
    // reason given for the undrawn picture.
    const std::string failures[] = {
        file + "Pictures/Sizeless: Image.sprite: picture \"Pictures/NoSize\"",
        "NoSize.svg): <svg> has no pixel width and height",
        file + "Pictures/Garbage: Image.sprite: picture \"Pictures/Corrupt\"",
        "Corrupt.svg): no root element",
        file + "Pictures/Unrasterised: Image.sprite: picture \"Pictures/Drawn\"",
        file + "Pictures/Painted: MeshRenderer.material: \"Materials/Drawn\": picture \"Pictures/Drawn\"",
        "Drawn.png\" is unusable: the file cannot be opened",
    };
    for (const std::string& failure : failures) EXPECT_NE(bad.output.find(failure), std::string::npos) << failure << "\n" << bad.output;
    // The fixture also holds a picture that loads, and its name must not turn up among the
    // complaints.
    EXPECT_EQ(bad.output.find("Pictures/Stick"), std::string::npos) << "a sound picture passes\n" << bad.output;
}

TEST_F(HeadlessRunnerTest, CheckAssetsNamesFileObjectAndFieldOfEveryTownDataMistake) {
    RunResult bad = Blacktop("--check-assets --assets " BLACKTOP_SOURCE_DIR "/tests/fixtures/bad-town");
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.output.find("7 data errors"), std::string::npos) << bad.output;
    const std::string file = "bad-town/Prefabs/BadTown.json: ";
    // Each row becomes one expected line of file, object, field and problem. The rows match the
    // count of 7 above, so a mistake added to the fixture needs both a row here and a new count.
    const struct {
        const char* object;
        const char* field;
        const char* problem;
    } mistakes[] = {
        {"BadTown/TollWithoutBorn", "Toll.born", "is not set"},
        {"BadTown/TollWithoutDie", "Toll.die", "is not set"},
        {"BadTown/ShortRoad", "Road.targetTrans", "needs at least two points"},
        {"BadTown/House", "Building.bornTrans", "is not set"},
        {"BadTown/Walker", "AIBahaviour.target", "is not set"},
        {"BadTown/Walker", "AIBahaviour.renders", "lists no look"},
        {"BadTown/Car", "Car.renders", "lists no look"},
    };
    for (const auto& mistake : mistakes) {
        const std::string line = file + mistake.object + ": " + mistake.field + ": " + mistake.problem;
        EXPECT_NE(bad.output.find(line), std::string::npos) << line << "\n" << bad.output;
    }
    // The same car is listed above for its empty looks, so this shows that the check complains
    // about the field at fault and not about the object's other fields.
    EXPECT_EQ(bad.output.find("BadTown/Car: Car.target"), std::string::npos) << "the car's target is set";
}

TEST_F(HeadlessRunnerTest, CheckAssetsHoldsTheLevelsToTheirRulesAndThePiecesToOneTemplateEach) {
    RunResult bad = Blacktop("--check-assets --assets " BLACKTOP_SOURCE_DIR "/tests/fixtures/bad-levels");
    EXPECT_EQ(bad.exitCode, 1);
    // The total covers the whole fixture, while the list below spells out five of the messages, so
    // the count can change without a row being wrong.
    EXPECT_NE(bad.output.find("9 data errors"), std::string::npos) << bad.output;
    const std::string file = "bad-levels/scenes/Game.json: Game/";
    const char* mistakes[] = {
        "[StackObjectManager]: StackObjectManager.collectableObjectBases: \"Pieces/SandB\" is a second template of "
        "StackObjectType Sand after \"Pieces/SandA\"",
        "[StackObjectManager]: StackObjectManager.collectableObjectBases: no template of StackObjectType SandBig",
        "[SceneManager]: SceneManager.levels: levels[0] (\"Levels/First\"): the first level holds 2 TutorialDigSand",
        "[SceneManager]: SceneManager.levels: levels[0] (\"Levels/First\"): the first level holds 0 TutorialLevelUp",
        "[SceneManager]: SceneManager.levels: levels[1] (\"Levels/Second\"): the containers at Second/Pad/Tray and "
        "Second/Pad/Tray share the stored key \"<level>Tray_Pad\"",
    };
    for (const char* mistake : mistakes)
        EXPECT_NE(bad.output.find(file + mistake), std::string::npos) << mistake << "\n" << bad.output;
    EXPECT_EQ(bad.output.find("Shelf"), std::string::npos) << "unsaved containers have no key to share";
}

// The rows of the Markdown table in a README, each with its line end.
std::string TableRows(const std::string& readme) {
    // Takes each line that begins with a bar and drops the text around it. The line break that
    // getline removes is put back, so the last row has one even when the file ends without it.
    std::istringstream in(readme);
    std::string rows;
    for (std::string line; std::getline(in, line);)
        if (line.starts_with("|")) rows += line + "\n";
    return rows;
}

TEST_F(HeadlessRunnerTest, PrintsTheFrameOrderThatTheLoopsReadmeListsAndStoresNothing) {
    RunResult run = Blacktop("--print-frame-order");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string readme = Read(BLACKTOP_SOURCE_DIR "/platform/loop/README.md");
    // Without this, a README that lost its table would match a program that prints nothing.
    ASSERT_FALSE(TableRows(readme).empty()) << "the README lost its table";
    // The match is exact and covers stderr as well, so a stray log line fails it just like a
    // changed order. Whoever changes the engine's frame order has to update the README's table
    // too.
    EXPECT_EQ(run.output, TableRows(readme)) << "the engine's order and platform/loop/README.md differ";
    EXPECT_FALSE(std::filesystem::exists(dir / "data")) << "no game was played, so nothing was stored";
}

TEST_F(HeadlessRunnerTest, BadCommandLinesAndAMissingSceneFailClearly) {
    struct Case {
        std::string args;
        int exitCode;
        std::string says;
    };
    // Exit code 2 stands for options that were refused, 1 for options that were understood but
    // name a scene that cannot be loaded.
    const Case cases[] = {
        {"--frames", 2, "--frames needs a value"},
        {"--frames ten", 2, "bad value \"ten\" for --frames"},
        {"--screen 1080", 2, "bad value \"1080\" for --screen"},
        {"--fly", 2, "unknown option \"--fly\""},
        {"--screenshot-every 5", 2, "go together"},
        {"--out " + Path("shots"), 2, "go together"},
        {"--screenshot-every 0 --out " + Path("shots"), 2, "bad value \"0\" for --screenshot-every"},
        {"--screenshot-every -3 --out " + Path("shots"), 2, "bad value \"-3\" for --screenshot-every"},
        {"--screenshot-every often --out " + Path("shots"), 2, "bad value \"often\" for --screenshot-every"},
        {"--screenshot-every 1 --out " + Path("in-the-way"), 2, "cannot make the --out folder"},
        {"--scene scenes/Nowhere", 1, "cannot load the scene \"scenes/Nowhere\""},
        {"--scene Prefabs/Worker", 1, "Worker.json: not a scene"},
    };
    // A plain file occupies the path that one of the cases passes as --out, so the folder cannot
    // be created there. It has to exist before the loop starts.
    Write("in-the-way", "a file, not a folder");
    for (const Case& c : cases) {
        RunResult run = Blacktop(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.args << "\n" << run.output;
    }
}

// The width and height in a PNG's header; zeros when the file is no PNG.
std::pair<int, int> PngSize(const std::string& bytes) {
    // A PNG begins with an 8-byte signature that has "PNG" at bytes 1 to 3; the first chunk's type
    // "IHDR" is at 12 to 15, the width at 16 to 19 and the height at 20 to 23. Fewer than 24 bytes
    // therefore cannot be read.
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0 || bytes.compare(12, 4, "IHDR") != 0) return {0, 0};
    auto at = [&](size_t i) {
        int value = 0;
        // The numbers are stored with the highest byte first: 0, 0, 4, 56 gives 4 * 256 + 56 =
        // 1080. The cast keeps bytes above 127 from turning negative and setting the upper bits.
        for (size_t k = 0; k < 4; ++k) value = value << 8 | static_cast<unsigned char>(bytes[i + k]);
        return value;
    };
    return {at(16), at(20)};
}

TEST_F(HeadlessRunnerTest, ScreenshotsOfTheGameSceneAreWrittenEveryKthFrameAtTheScreenSize) {
    struct Case {
        std::string args;
        std::vector<std::string> files;
        std::pair<int, int> size;
    };
    // Frames are counted from 1 and a picture is due at each multiple of the interval, so 7 frames
    // at an interval of 3 give pictures 3 and 6. The first case names no screen and so pins the
    // default size.
    const Case cases[] = {
        {"--render --frames 3 --screenshot-every 1", {"frame_0001.png", "frame_0002.png", "frame_0003.png"}, {1080, 1920}},
        {"--frames 7 --screenshot-every 3 --screen 270x480", {"frame_0003.png", "frame_0006.png"}, {270, 480}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        std::filesystem::remove_all(dir / "shots");
        // `shots` was just removed, so the program has to make both levels of the path itself.
        RunResult run = Blacktop(c.args + " --out " + Path("shots/new"));
        // Skips for this one known reason; a run that fails in another way goes on to the
        // assertion below and fails the test.
        if (run.exitCode == 1 && run.output.find("no offscreen renderer") != std::string::npos)
            GTEST_SKIP() << "no EGL display here: " << run.output;
        ASSERT_EQ(run.exitCode, 0) << run.output;
        std::vector<std::string> written;
        for (const auto& entry : std::filesystem::directory_iterator(dir / "shots/new"))
            written.push_back(entry.path().filename().string());
        // A directory iterator promises no order, while the expected names are listed in theirs.
        std::sort(written.begin(), written.end());
        EXPECT_EQ(written, c.files);
        for (const std::string& file : written) {
            const std::string png = Read(dir / "shots/new" / file);
            EXPECT_EQ(PngSize(png), c.size) << file;
            EXPECT_GT(png.size(), 1000u) << file << " holds more than one flat colour";
        }
    }
}

TEST_F(HeadlessRunnerTest, RenderWithoutAUsableEglSaysWhatFailedAndExitsWithOne) {
    // This machine draws, so what fails below is the variable's doing.
    RunResult run = Blacktop("--render --frames 2");
    // If plain drawing does not work here, a failure in the second run would prove nothing about
    // the variable, so the test stops.
    if (run.exitCode != 0) GTEST_SKIP() << "no EGL display here: " << run.output;
    // No EGL vendor library for the dispatcher (glvnd) to load: the surfaceless platform is missing.
    RunResult without = Blacktop("--render --frames 2", "__EGL_VENDOR_LIBRARY_FILENAMES=/nowhere.json");
    // Success here means that the variable had no influence, so the failure this test is about
    // cannot be brought about with this EGL.
    if (without.exitCode == 0) GTEST_SKIP() << "this EGL is not glvnd's, which the variable steers";
    EXPECT_EQ(without.exitCode, 1);
    EXPECT_NE(without.output.find("--render: no offscreen renderer: EGL"), std::string::npos) << without.output;
}

TEST_F(HeadlessRunnerTest, AFailureIsNeverReportedAsSuccessAndSaysWhy) {
    struct Case {
        const char* name;
        std::string args;
        std::string said;
        bool needsEgl;
    };
    // The expected texts for the oversized frames stop before the limit itself, since that number
    // depends on the graphics driver of the machine.
    const Case cases[] = {
        {"a missing input file", "--frames 3 --input " + Path("nowhere.jsonl"), "cannot read \"" + Path("nowhere.jsonl"), false},
        {"an unwritable state file", "--frames 3 --state-json " + Path("no-such-folder/s.json"),
         "cannot write the state file \"" + Path("no-such-folder/s.json"), false},
        {"a render larger than GL draws", "--render --frames 2 --screen 100000x200", "cannot draw frames of 100000x200: this GL draws at most ", true},
        {"screenshots larger than GL draws", "--frames 2 --screen 300x100000 --screenshot-every 1 --out " + Path("shots"),
         "cannot draw frames of 300x100000: this GL draws at most ", true},
    };
    // Tried once ahead of the loop. Cases that need drawing are then passed over one by one, where
    // skipping the whole test would also lose the file cases, which need no display.
    const bool drawsHere = Blacktop("--render --frames 1").exitCode == 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsEgl && !drawsHere) continue;  // no EGL display here
        RunResult run = Blacktop(c.args);
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_NE(run.output.find(c.said), std::string::npos) << run.output;
    }
}

TEST_F(HeadlessRunnerTest, EachEventOfAScriptedRunPlaysItsSoundAndTheMixNeverClips) {
    // The production walk and the road's name, then money from the debug key and a shovel level
    // bought at the repair shop; and apart, the east toll's car and its coin.
    const Walk first = FromNothingToThePavedFirstRoad();
    // Contains the whole production walk again, so its expected sounds below repeat those of the
    // first case and add the clicks and the upgrade.
    const Walk shop = FromNothingToAShovelBought();
    const TownWalk town = ToTheEastTollsCashPad();

    struct Case {
        const char* run;
        std::string script;
        int frames;
        // At least this many starts (clicks are buttons'; the name field takes focus silently);
        // sounds not named start never.
        std::map<std::string, int> started;
    };
    const Case cases[] = {
        {"production", first.script, first.frames,
         {{"Music", 1}, {"Dig", 1}, {"PieceLand", 12}, {"Unload", 2}, {"Crusher", 2}, {"Mixer", 1}, {"RoadFinish", 1}}},
        {"shop", shop.script, shop.frames + 20,
         {{"Music", 1}, {"Dig", 1}, {"PieceLand", 12}, {"Unload", 2}, {"Crusher", 2}, {"Mixer", 1}, {"RoadFinish", 1},
          {"Click", 2}, {"Upgrade", 1}}},
        {"town", town.script, town.frames + 120,
         {{"Music", 1}, {"PieceLand", 5}, {"RoadFinish", 1}, {"Click", 1}, {"Horn", 2}, {"Coin", 1}}},
    };
    for (const Case& c : cases) {
        Write("sounds.jsonl", c.script);
        // Each script assumes a new game; with stored roads or upgrades other sounds would start.
        std::filesystem::remove_all(dir / "data");
        RunResult run = Blacktop("--screen 540x960 --frames " + std::to_string(c.frames) + " --input " +
                                 Path("sounds.jsonl") + " --state-json " + Path("sounds.json"));
        ASSERT_EQ(run.exitCode, 0) << c.run << "\n" << run.output;
        const auto audio = nlohmann::json::parse(Read(Path("sounds.json")))["audio"];
        EXPECT_EQ(audio["music"], "Music") << c.run;
        EXPECT_EQ(audio["musicOn"], true) << c.run;
        // Goes through the sounds the state reports and not through the expected ones, so a sound
        // that starts without being listed for the run is caught as well.
        for (const auto& [sound, count] : audio["started"].items()) {
            const auto expected = c.started.find(sound);
            if (expected == c.started.end())
                EXPECT_EQ(count, 0) << c.run << ": " << sound;
            else
                EXPECT_GE(count.get<int>(), expected->second) << c.run << ": " << sound;
        }
        // Shows that something audible was mixed, without which the ceiling on the next line would
        // be met by plain silence.
        EXPECT_GT(audio["peak"].get<float>(), 0.1f) << c.run;
        EXPECT_LE(audio["peak"].get<float>(), 0.95f) << c.run << ": the limiter's ceiling";
    }
}

TEST_F(HeadlessRunnerTest, TheMusicSwitchIsStoredAndARestartStartsWithTheMusicSilent) {
    std::string script;
    // The music button lies beneath the settings button in the path, so the settings are opened
    // first and given 30 frames before the second click.
    AddLine(script, {{"click", "[UI]/Setting/SettingBtn"}}, 10);
    AddLine(script, {{"click", "[UI]/Setting/SettingBtn/MusicBtn"}}, 40);
    Write("music.jsonl", script);
    RunResult off = Blacktop("--frames 60 --input " + Path("music.jsonl") + " --state-json " + Path("off.json"));
    ASSERT_EQ(off.exitCode, 0) << off.output;
    const auto switched = nlohmann::json::parse(Read(Path("off.json")))["audio"];
    EXPECT_EQ(switched["musicOn"], false);
    // One for opening the settings and one for the switch itself: turning the music off does not
    // silence the button sounds.
    EXPECT_EQ(switched["started"]["Click"], 2);

    // Uses the same data folder and no input, so the music can be off only because the first run
    // stored the setting.
    RunResult restart = Blacktop("--frames 30 --state-json " + Path("restart.json"));
    ASSERT_EQ(restart.exitCode, 0) << restart.output;
    const auto again = nlohmann::json::parse(Read(Path("restart.json")))["audio"];
    EXPECT_EQ(again["musicOn"], false);
    EXPECT_EQ(again["music"], "Music") << "it runs on silently, to come back in time";
    EXPECT_FLOAT_EQ(again["peak"].get<float>(), 0.0f) << "not one sample of it was heard";
}

}  // namespace
