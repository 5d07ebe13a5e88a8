/*
 * Presses scripted keys in a small JSON scene and checks what a screenshot leaves behind: the log
 * line, the PNG in a folder named after the screen size, and a clock stopped at time scale 0. One
 * fixture runs on a device that hands out real pixels; the other has no such device, or no data
 * directory, and expects a single warning in place of a picture. In both, the scene is built
 * first, then the key script is added to the engine, and the frames run last.
 */
#include "world/tools/ScreenShot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/ScriptedInputSource.h"
#include "platform/render/PngFile.h"
#include "tests/world/tools/ToolsTestWorld.h"

namespace ScreenShotTests {

// Draws every frame as one flat colour at the size it is told, so a capture has real pixels.
class FlatDevice final : public bt::IRenderDevice {
public:
    void Draw(const bt::RenderFrame&) override {}
    bool ReadPixels(bt::PixelImage& out) override {
        out.Resize(width, height);
        // The colour itself is never compared. It only has to fill the image so that there is
        // something to encode.
        for (int row = 0; row < height; ++row)
            for (int x = 0; x < width; ++x) out.At(x, row) = bt::Color32{40, 120, 200, 255};
        return true;
    }
    bool ReadTexture(const bt::PictureImage&, bt::PixelImage&) override { return false; }
    // Both stay zero until SetUp gives them the world's screen size. The saved PNG is checked
    // against the same 48 by 80.
    int width = 0;
    int height = 0;
};

// Bases are constructed in the order they are listed, so holding the device in a base named before
// ToolsTestWorld makes it exist when its address is passed on, and outlive that world at
// destruction. As a plain member of ScreenShotTest it would be constructed too late.
struct DeviceFirst {
    FlatDevice device;
};

constexpr const char* kToolsScene = R"({"name": "Tools", "children": [
    {"name": "[SpecialActionManager]", "components": [{"type": "SpecialActionManager", "fields": {"registKeyAction": [
        {"key": "2", "specialAction": "TimeScaleZero"}, {"key": "3", "specialAction": "TimeScaleOne"}]}}]},
    {"name": "Shooter", "components": [{"type": "ScreenShot"}]}]})";

class ScreenShotTest : public DeviceFirst, public ToolsTestWorld {
protected:
    ScreenShotTest() : ToolsTestWorld(&device) {}

    void SetUp() override {
        // The base registers the component types and sets the data path, so it has to run before
        // FromJson builds components by their type names.
        ToolsTestWorld::SetUp();
        world.GetScreen().SetSize(48, 80);
        device.width = 48;
        device.height = 80;
        FromJson(kToolsScene);
    }
    void Play(const std::string& script, int frames) {
        // The source is kept in the fixture, not in a local, because tests go on running frames
        // after Play has returned.
        input.emplace(bt::ScriptedInputSource::Parse(script, "keys"));
        engine.AddInputSource(*input);
        RunFrames(frames);
    }
    std::vector<std::string> Shots() const {
        std::vector<std::string> lines;
        for (const auto& line : log.Lines())
            if (line.text.starts_with("***截图成功:")) lines.push_back(line.text);
        return lines;
    }
    std::filesystem::path Folder() const { return std::filesystem::path(dataDir) / "Blacktop_Screenshot" / "48x80"; }

    std::optional<bt::ScriptedInputSource> input;
};

TEST_F(ScreenShotTest, ASecondCaptureAtOneSizeLandsBesideTheFirstWithACountOneHigher) {
    // The second press comes three frames after the first, when the clock is already stopped, so a
    // capture must also work in a frozen game.
    Play("{\"frame\": 2, \"key\": \"2\"}\n{\"frame\": 5, \"key\": \"2\"}\n", 8);
    const std::vector<std::string> shots = Shots();
    ASSERT_EQ(shots.size(), 2u) << (log.Lines().empty() ? "" : log.Lines().back().text);
    const std::string folder = Folder().string();
    for (int i = 0; i < 2; ++i) {
        EXPECT_NE(shots[static_cast<size_t>(i)].find("  |***存放路径" + folder + "  |***该尺寸数量" + std::to_string(i + 1)),
                  std::string::npos)
            << shots[static_cast<size_t>(i)];
        EXPECT_TRUE(shots[static_cast<size_t>(i)].starts_with("***截图成功:48x80_")) << shots[static_cast<size_t>(i)];
    }
    std::vector<std::filesystem::path> files;
    // Directory iteration has no fixed order, so the two paths are only compared with each other
    // and not matched to the first or second capture.
    for (const auto& entry : std::filesystem::directory_iterator(Folder())) files.push_back(entry.path());
    ASSERT_EQ(files.size(), 2u);
    EXPECT_NE(files[0], files[1]) << "each capture has a GUID of its own";
    bt::PixelImage saved;
    std::string problem;
    ASSERT_TRUE(bt::ReadPng(files[0].string(), saved, problem)) << problem;
    EXPECT_EQ(saved.Width(), 48);
    EXPECT_EQ(saved.Height(), 80);
}

TEST_F(ScreenShotTest, TheGameStaysFrozenFromTheCaptureUntilTimeScaleOne) {
    // Both presses are scripted at once, but only 20 frames run here. The next 15 still end before
    // frame 40, and the last 10 go past it, so the clock is seen frozen twice and then running.
    Play("{\"frame\": 3, \"key\": \"2\"}\n{\"frame\": 40, \"key\": \"3\"}\n", 20);
    const float frozenAt = world.GetClock().Time();
    EXPECT_EQ(world.GetClock().TimeScale(), 0.0f);
    RunFrames(15);
    EXPECT_EQ(world.GetClock().Time(), frozenAt) << "nothing but TimeScaleOne lets it run";
    RunFrames(10);
    EXPECT_EQ(world.GetClock().TimeScale(), 1.0f);
    EXPECT_GT(world.GetClock().Time(), frozenAt);
}

struct PlainWorldCase {
    const char* name;
    bool dataDirectory;
    const char* said;
};

class ScreenShotWithoutPixelsTest : public ToolsTestWorld, public ::testing::WithParamInterface<PlainWorldCase> {};

TEST_P(ScreenShotWithoutPixelsTest, SaysWhyNothingIsSavedAndStillFreezes) {
    const PlainWorldCase& c = GetParam();
    if (!c.dataDirectory) bt::DataPath::Set("");
    FromJson(kToolsScene);
    bt::ScriptedInputSource keys = bt::ScriptedInputSource::Parse("{\"frame\": 2, \"key\": \"2\"}\n", "keys");
    engine.AddInputSource(keys);
    RunFrames(4);
    EXPECT_EQ(world.GetClock().TimeScale(), 0.0f);
    EXPECT_EQ(log.Count(bt::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(c.said)) << log.Lines().back().text;
    EXPECT_FALSE(log.Contains("***截图成功"));
    std::error_code ignored;
    // A missing folder and an empty one both pass; only a folder with something in it fails. The
    // error_code overloads keep a missing path from throwing.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(dataDir) / "Blacktop_Screenshot" / "1080x1920",
                                         ignored) &&
                 !std::filesystem::is_empty(std::filesystem::path(dataDir) / "Blacktop_Screenshot" / "1080x1920", ignored))
        << "no blank file";
}

INSTANTIATE_TEST_SUITE_P(ScreenShot, ScreenShotWithoutPixelsTest,
                         ::testing::Values(PlainWorldCase{"NullDevice", true, "the render device draws no pixels"},
                                           PlainWorldCase{"NoDataDirectory", false, "has no data directory"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace ScreenShotTests
