// Which options each way of running accepts: the window reads a few of the runner's plus --window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/runner/RunnerOptions.h"

namespace {

// The error text decides the verdict as well: an empty one means the arguments must parse, any
// other is the exact message expected.
struct ModeCase {
    RunMode mode;
    std::vector<std::string> args;
    std::string error;  // empty: accepted
};

class RunnerModeTest : public testing::TestWithParam<ModeCase> {};

TEST_P(RunnerModeTest, AcceptsOnlyItsOwnOptions) {
    const ModeCase& c = GetParam();
    std::string error;
    // The string starts empty, so an accepted row also shows that parsing left no message behind,
    // while a refused row must give no options and the full text.
    const bool parsed = ParseRunnerOptions(c.args, error, c.mode).has_value();
    EXPECT_EQ(parsed, c.error.empty());
    EXPECT_EQ(error, c.error);
}

// "0x960" has the shape of a size but a width of 0, so it counts as a bad value, while a bare
// --window has none at all. The last row checks the opposite direction.
INSTANTIATE_TEST_SUITE_P(
    Modes, RunnerModeTest,
    testing::Values(
        ModeCase{RunMode::Window, {"--window", "720x1280", "--seed", "4", "--scene", "scenes/Game"}, ""},
        ModeCase{RunMode::Window, {"--data-dir", "d", "--assets", "a"}, ""},
        ModeCase{RunMode::Window, {"--frames", "10"}, "--frames is for --headless runs"},
        ModeCase{RunMode::Window, {"--render"}, "--render is for --headless runs"},
        ModeCase{RunMode::Window, {"--print-frame-order"}, "--print-frame-order is for --headless runs"},
        ModeCase{RunMode::Window, {"--window", "0x960"}, "bad value \"0x960\" for --window"},
        ModeCase{RunMode::Window, {"--window"}, "--window needs a value"},
        ModeCase{RunMode::Window, {"--fullscreen"}, "unknown option \"--fullscreen\""},
        ModeCase{RunMode::Headless, {"--window", "540x960"}, "--window is for the window, not --headless"}));

// The table only compares acceptance and messages; this follows the numbers through, width before
// height.
TEST(RunnerModeTest, WindowSizeIsRead) {
    std::string error;
    auto options = ParseRunnerOptions({"--window", "720x1280"}, error, RunMode::Window);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->windowWidth, 720);
    EXPECT_EQ(options->windowHeight, 1280);
}

}  // namespace
