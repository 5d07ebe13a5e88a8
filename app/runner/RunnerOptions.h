#pragma once
// Command line of `blacktop --headless` and of the window (`blacktop`, a subset of the same options
// plus --window); a stable contract for tests, tools and reviewers.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum class RunMode { Headless, Window };

struct RunnerOptions {
    int frames = 600;
    bool framesGiven = false;  // --frames was on the command line
    float dt = 1.0f / 60.0f;
    std::uint64_t seed = 1;
    int screenWidth = 1080;
    int screenHeight = 1920;
    std::string dataDir;  // empty: the per-user data directory
    std::string inputFile;
    std::string stateJson;
    // Real frames drawn offscreen at the screen size; asked for by --render or --screenshot-every.
    bool render = false;
    std::string screenshotDir;
    int screenshotEvery = 0;  // every K-th frame is saved as screenshotDir/frame_000K.png
    bool checkAssets = false;
    bool logMarkup = false;  // log lines keep their <color=...> markup
    bool printFrameOrder = false;  // print the engine's frame order as a Markdown table and exit
    // The player bot plays instead of a script (in the window too); a headless run ends once it has
    // finished botLevels levels, or at --frames when given.
    bool bot = false;
    int botLevels = 1;
    std::string botReport;  // its report as JSON
    // The state JSON of every stateEvery-th frame, one line each, appended to stateLog as it happens.
    std::string stateLog;
    int stateEvery = 0;
    // Crash tests: right after frame N (its stored settings committed, its state line written) the
    // process sends itself SIGKILL, so nothing of an orderly exit runs. 0: never.
    int killAfterFrame = 0;
    std::string assetsDir = BLACKTOP_ASSETS_DIR;
    std::string scene = "scenes/Game";
    int windowWidth = 540;  // window units; the screen is the window's drawable in pixels
    int windowHeight = 960;
};

// nullopt with `error` set for a bad command line. args excludes the program name and "--headless".
std::optional<RunnerOptions> ParseRunnerOptions(const std::vector<std::string>& args, std::string& error,
                                                RunMode mode = RunMode::Headless);
// Both command lines.
std::string RunnerUsage();
std::string DefaultDataDir();
