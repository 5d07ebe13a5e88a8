// The tools scene through the real `blacktop --headless`, as a developer opens it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace ToolsSceneRunTests {

// Each test gets its own directory, and every Run in that test shares it, so a second Run starts
// with the data the first one left behind.
class ToolsSceneRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's files.
        dir = std::filesystem::temp_directory_path() /
              ("blacktop-tools-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process id can come round again, so leftovers under the same name are cleared before
        // the run counts on an empty data directory.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Exit code; the output lands in output.txt, the state in state.json.
    int Run(const std::string& args, const std::string& input) {
        std::ofstream(dir / "input.jsonl") << input;
        // The order of the redirections matters: 2>&1 after the file sends both streams to
        // output.txt. A single > empties that file on each Run, so output holds the latest run
        // only.
        const std::string command = std::string(BLACKTOP_BINARY) + " --headless --scene ToolsTest --screen 270x480 --data-dir " +
                                    (dir / "data").string() + " --input " + (dir / "input.jsonl").string() +
                                    " --state-json " + (dir / "state.json").string() + " " + args + " >" +
                                    (dir / "output.txt").string() + " 2>&1";
        const int status = std::system(command.c_str());
        output = Read(dir / "output.txt");
        // -1 stands for a shell that did not exit normally, which no expected exit code can match.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    static std::string Read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Parsing with exceptions off turns a missing or broken file into a discarded value, so
    // callers check is_discarded() before reading fields.
    nlohmann::json State() const { return nlohmann::json::parse(Read(dir / "state.json"), nullptr, false); }
    int Count(const std::string& text, const std::string& fragment) const {
        int count = 0;
        // The search resumes one character after each hit, so overlapping matches count too: "aa"
        // is found twice in "aaa".
        for (size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) ++count;
        return count;
    }

    std::filesystem::path dir;
    std::string output;
};

// A tap on the picture, which sits above the middle of the screen.
constexpr const char* kBreakThePicture = "{\"frame\": 5, \"pointer\": \"down\", \"x\": 140, \"y\": 360}\n"
                                         "{\"frame\": 6, \"pointer\": \"up\"}\n";

TEST_F(ToolsSceneRunTest, RunsWithoutErrorsWritesItsTestFilesAndTagsOnlyTheFirstStart) {
    ASSERT_EQ(Run("--frames 60", kBreakThePicture), 0) << output;
    const nlohmann::json state = State();
    ASSERT_FALSE(state.is_discarded()) << output;
    EXPECT_EQ(state["frame"], 60);
    EXPECT_EQ(state["log"]["error"], 0) << output;
    EXPECT_EQ(state["log"]["warning"], 0) << output;
    EXPECT_NE(output.find("XML: 删除"), std::string::npos) << output;
    EXPECT_TRUE(std::filesystem::exists(dir / "data" / "TestWarp.Json"));
    EXPECT_TRUE(std::filesystem::exists(dir / "data" / "XMLTest.xml"));
    // The second start reuses the data directory. The analytics file must then hold two
    // "initialise" events, one for each start, but still a single new_user_tag.
    ASSERT_EQ(Run("--frames 5", ""), 0) << output;
    const std::string events = Read(dir / "data" / "analytics.jsonl");
    EXPECT_EQ(Count(events, "\"initialise\""), 2) << events;
    EXPECT_EQ(Count(events, "new_user_tag"), 1) << events;
}

TEST_F(ToolsSceneRunTest, DebugKeysFreezeTheSceneAndSaveNumberedScreenshotsOfItsSize) {
    // Key 2 is pressed twice, at frames 20 and 25, so the second screenshot is taken while the
    // scene is already frozen; key 3 at frame 40 lets it go on.
    const std::string keys = std::string(kBreakThePicture) + "{\"frame\": 20, \"key\": \"2\"}\n{\"frame\": 25, \"key\": \"2\"}\n"
                                                             "{\"frame\": 40, \"key\": \"3\"}\n";
    const int code = Run("--render --frames 60", keys);
    // Only this exit code together with this message skips the test; any other failure, another
    // exit with 1 included, still fails at the assertion below.
    if (code == 1 && output.find("no offscreen renderer") != std::string::npos)
        GTEST_SKIP() << "no EGL display here: " << output;
    ASSERT_EQ(code, 0) << output;
    EXPECT_EQ(Count(output, "***截图成功:270x480_"), 2) << output;
    EXPECT_NE(output.find("  |***该尺寸数量2"), std::string::npos) << output;
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir / "data" / "Blacktop_Screenshot" / "270x480"))
        files += entry.path().extension() == ".png";
    EXPECT_EQ(files, 2);
    // Frozen from frame 20 to frame 40: twenty frames of the sixty add no game time.
    const nlohmann::json state = State();
    // 60 frames less 20 frozen ones leave 40 / 60, about 0.67 seconds, with two frames of
    // tolerance for where the key presses take effect.
    EXPECT_NEAR(state["time"].get<double>(), 40.0 / 60.0, 2.0 / 60.0);
    EXPECT_EQ(state["log"]["error"], 0) << output;
}

TEST_F(ToolsSceneRunTest, WithoutPixelsTheCaptureSaysSoAndSavesNothing) {
    // Without --render the capture key must not fail the run: it still exits with 0 and only
    // prints the reason.
    ASSERT_EQ(Run("--frames 10", "{\"frame\": 3, \"key\": \"2\"}\n"), 0) << output;
    EXPECT_NE(output.find("the render device draws no pixels"), std::string::npos) << output;
    EXPECT_EQ(output.find("***截图成功"), std::string::npos) << output;
    std::error_code ignored;
    // Either an empty directory or none at all will do. For a missing one is_empty returns false
    // and sets the error code instead of throwing, and the second half then accepts it.
    EXPECT_TRUE(std::filesystem::is_empty(dir / "data" / "Blacktop_Screenshot" / "270x480", ignored) ||
                !std::filesystem::exists(dir / "data" / "Blacktop_Screenshot" / "270x480", ignored));
}

}  // namespace ToolsSceneRunTests
