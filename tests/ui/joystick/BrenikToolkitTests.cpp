/*
 * Checks a set of static helpers in three groups: conversions between screen, world and canvas
 * that need a world with a screen, pure maths, and a recursive file listing. The first group runs
 * in JoystickWorld, the other two as plain tests that add their own log sink where messages
 * matter. Canvas size, ratio and language are read once and then kept, so those tests change the
 * source after the first call and expect the old answer.
 */
#include <algorithm>
#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/camera/Camera.h"
#include "platform/locale/SystemLanguage.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "tests/fixtures/ScopedEnvironment.h"
#include "tests/fixtures/TestFiles.h"
#include "tests/ui/joystick/JoystickWorld.h"
#include "ui/joystick/BrenikToolkit.h"

namespace {

using BrenikToolkitTest = JoystickWorld;

struct AnchorCase {
    bt::Vector3 screen;
    bt::Vector2 canvas;
    bt::Vector2 expected;
};

TEST_F(BrenikToolkitTest, ScreenPointsBecomePositionsFromTheCanvasCentre) {
    world.GetScreen().SetSize(1080, 1920);
    // The result is the distance from the screen centre, scaled by canvas size over screen size.
    // In the last case 620 is 80 pixels right of 540, and a canvas twice as wide makes that 160.
    const AnchorCase cases[] = {
        {{540, 960, 0}, {1080, 1920}, {0, 0}},
        {{0, 0, 0}, {1080, 1920}, {-540, -960}},
        {{1080, 1920, 5}, {540, 960}, {270, 480}},  // depth ignored, canvas at half size
        {{620, 960, 0}, {2160, 3840}, {160, 0}},
    };
    for (const AnchorCase& c : cases) {
        const bt::Vector2 got = BrenikToolkit::ScreenToAnchorPos(c.screen, c.canvas);
        EXPECT_FLOAT_EQ(got.x, c.expected.x);
        EXPECT_FLOAT_EQ(got.y, c.expected.y);
    }
}

TEST_F(BrenikToolkitTest, WithoutACanvasSizeTheFirstScreenCanvasIsMeasuredOnce) {
    MakeUiRoot(540, 960);
    RunFrames(1);
    // The bottom left corner lies half a canvas from the centre on both axes, so this result means
    // a canvas of 1080 by 1920 was measured.
    EXPECT_EQ(BrenikToolkit::ScreenToAnchorPos({0, 0, 0}), (bt::Vector2{-540, -960}));
    world.GetScreen().SetSize(1080, 2400);
    RunFrames(1);
    // The taller screen has had a frame to take effect, yet the size from the first measurement is
    // still given.
    EXPECT_EQ(BrenikToolkit::CanvasSize(), (bt::Vector2{1080, 1920}));
}

TEST_F(BrenikToolkitTest, StandardCanvasScalesFromItsReferenceResolution) {
    // Exactly twice 750 by 1334, so the scale is 2 by width and by height alike, and the canvas
    // comes out at its reference size.
    world.GetScreen().SetSize(1500, 2668);
    bt::Canvas* canvas = BrenikToolkit::CreateSimpleStandardCanvas();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->GetGameObject().Name(), "StandardCanvas");
    EXPECT_TRUE(canvas->IsRootCanvas());
    EXPECT_EQ(canvas->GetGameObject().GetComponent<bt::CanvasScaler>()->referenceResolution,
              (bt::Vector2{750, 1334}));
    EXPECT_EQ(canvas->Size(), (bt::Vector2{750, 1334}));
}

// An orthographic main camera showing one world unit per pixel, looking along +z from z = -10.
TEST_F(BrenikToolkitTest, WorldPointsAndThePointerGoThroughTheMainCamera) {
    world.GetScreen().SetSize(1080, 1920);
    bt::GameObject& holder = world.CreateObject("Main Camera");
    holder.SetTag("MainCamera");
    holder.GetTransform().SetPosition({0, 0, -10});
    auto& camera = holder.AddComponent<bt::Camera>();
    camera.orthographic = true;
    // This is half the visible height: 960 up and 960 down cover the 1920 pixels, which gives one
    // unit per pixel.
    camera.orthographicSize = 960;

    // With no camera passed, the one tagged MainCamera is used. The point is 100 pixels right of
    // the centre and 50 below it, and a canvas at half the screen size halves both.
    const bt::Vector2 anchored = BrenikToolkit::WorldToAnchorPos({100, -50, 0}, nullptr, bt::Vector2{540, 960});
    EXPECT_NEAR(anchored.x, 50, 1e-2f);
    EXPECT_NEAR(anchored.y, -25, 1e-2f);

    // The same place as above in pixels: the centre (540, 960) moved by 100 and -50.
    world.GetInput().PointerMove({640, 910});
    // The depth is counted from the camera, so 10 units ahead of z = -10 lands on z = 0.
    const bt::Vector3 under = BrenikToolkit::GetMouseWorldPoint(10, &camera);
    EXPECT_NEAR(under.x, 100, 1e-2f);
    EXPECT_NEAR(under.y, -50, 1e-2f);
    EXPECT_NEAR(under.z, 0, 1e-2f);
}

TEST_F(BrenikToolkitTest, WithoutAnyCameraWorldPointsAreLoggedAndComeOutZero) {
    EXPECT_EQ(BrenikToolkit::WorldToAnchorPos({1, 2, 3}), bt::Vector2::Zero());
    EXPECT_EQ(BrenikToolkit::GetMouseWorldPoint(5), bt::Vector3::Zero());
    // One line from each of the two calls; both return zero instead of failing.
    EXPECT_EQ(log.Lines().size(), 2u);
}

TEST_F(BrenikToolkitTest, RatioIsMeasuredOnce) {
    world.GetScreen().SetSize(1000, 2000);
    // Height over width: 2000 / 1000. Measured again after the next resize it would be 1.5.
    EXPECT_FLOAT_EQ(BrenikToolkit::Ratio(), 2.0f);
    world.GetScreen().SetSize(1000, 1500);
    EXPECT_FLOAT_EQ(BrenikToolkit::Ratio(), 2.0f);
}

TEST_F(BrenikToolkitTest, LanguageIsTheSystemLanguageReadOnce) {
    const ScopedEnvironment environment{"LC_ALL", "LC_MESSAGES", "LANG"};
    // LC_ALL and LC_MESSAGES take precedence over LANG, so both are removed to let LANG decide.
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");

    setenv("LANG", "ko_KR.UTF-8", 1);
    EXPECT_EQ(BrenikToolkit::Language(), "Korean");
    setenv("LANG", "en_US.UTF-8", 1);
    EXPECT_EQ(BrenikToolkit::Language(), "Korean") << "kept from the first read";
}

TEST(BrenikToolkitMathsTest, LevelIndexLoopsFromTheLoopStart) {
    struct Case {
        int number, length, loopStart, expected;
    };
    // Level numbers start at 1 and indices at 0. Past the last level the index cycles from
    // loopStart to the end: with 5 levels looping from 2, the cycle is 2, 3, 4, so level 6 gives
    // 2, level 8 gives 4 and level 9 gives 2 again.
    const Case cases[] = {
        {1, 5, 2, 0}, {5, 5, 2, 4}, {6, 5, 2, 2}, {8, 5, 2, 4}, {9, 5, 2, 2}, {6, 5, 0, 0}, {12, 5, 4, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BrenikToolkit::GetCurrentLevelIndex(c.number, c.length, c.loopStart), c.expected)
            << c.number << " of " << c.length << " looping from " << c.loopStart;
}

TEST(BrenikToolkitMathsTest, LevelIndexWithNothingToLoopStaysOnTheLastLevel) {
    bt::MemoryLogSink log;
    // A loop start equal to the length leaves no level to repeat, so the index stays on the last
    // one, 4. With no levels at all the result is 0, and both calls log a line.
    EXPECT_EQ(BrenikToolkit::GetCurrentLevelIndex(7, 5, 5), 4);
    EXPECT_EQ(BrenikToolkit::GetCurrentLevelIndex(3, 0, 0), 0);
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_NE(log.Lines()[0].text.find("loop start 5"), std::string::npos) << log.Lines()[0].text;
}

TEST(BrenikToolkitMathsTest, FormatAngleFoldsTheUpperHalfTurn) {
    // Values above 180 have 360 taken off, so 181 becomes -179 and 350 becomes -10. Exactly 180
    // stays, and so do negative angles.
    const std::pair<float, float> cases[] = {{180, 180}, {181, -179}, {350, -10}, {-90, -90}, {0, 0}};
    for (const auto& [value, expected] : cases) EXPECT_FLOAT_EQ(BrenikToolkit::FormatAngle(value), expected) << value;
}

TEST(BrenikToolkitMathsTest, FloatMappingClampsThenMapsLinearly) {
    struct Case {
        bt::Vector2 origin, target;
        float value, expected;
    };
    // Both ranges may run backwards: 2.5 on the way from 10 to 0 is three quarters along, which
    // gives 0.75 between 0 and 1. An origin range of no width, {3, 3}, gives the target's start,
    // 7.
    const Case cases[] = {
        {{0, 10}, {100, 200}, 5, 150},  {{0, 10}, {100, 200}, -3, 100}, {{0, 10}, {100, 200}, 12, 200},
        {{0, 10}, {200, 100}, 2.5f, 175}, {{10, 0}, {0, 1}, 2.5f, 0.75f}, {{3, 3}, {7, 9}, 5, 7},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(BrenikToolkit::GetFloatMapping(c.origin, c.target, c.value), c.expected) << c.value;
}

TEST(BrenikToolkitMathsTest, BezierRunsFromStartThroughTheMiddleToEnd) {
    const bt::Vector3 start{0, 0, 0}, center{2, 4, 0}, end{4, 0, 8};
    EXPECT_EQ(BrenikToolkit::GetBezierPos(0, start, center, end), start);
    EXPECT_EQ(BrenikToolkit::GetBezierPos(1, start, center, end), end);
    // The middle point pulls the curve without lying on it. Halfway, the weights are a quarter, a
    // half and a quarter, so x is 0 + 1 + 1, y is 0 + 2 + 0 and z is 0 + 0 + 2.
    EXPECT_EQ(BrenikToolkit::GetBezierPos(0.5f, start, center, end), (bt::Vector3{2, 2, 2}));
}

TEST(BrenikToolkitFilesTest, FilesComeFirstThenEachSubdirectoryInTurn) {
    namespace fs = std::filesystem;
    const fs::path root = FreshTempPath("toolkit-files");
    // The directories have to exist before the files are written, because opening an ofstream does
    // not create them.
    fs::create_directories(root / "a" / "deep");
    fs::create_directories(root / "b");
    for (const fs::path& file : {root / "top.txt", root / "a" / "one.txt", root / "a" / "deep" / "two.txt",
                                 root / "b" / "three.txt"})
        std::ofstream(file) << "x";

    // An entry that is already there shows that found paths are appended and the caller's list is
    // not cleared.
    std::vector<std::string> paths{"kept"};
    BrenikToolkit::GetAllFilePath(root.string(), paths);
    ASSERT_EQ(paths.size(), 5u);
    EXPECT_EQ(paths[0], "kept");
    EXPECT_EQ(paths[1], fs::absolute(root / "top.txt").string()) << "the directory's own files first";
    // The order in which a directory lists its entries is not fixed, so whether a or b comes first
    // is left open. The checks below compare positions within a, and just look for b's file.
    std::vector<std::string> rest(paths.begin() + 2, paths.end());
    // Gives the index of a path in the rest, or the size of the rest when the path is absent.
    const auto at = [&](const fs::path& p) {
        return std::find(rest.begin(), rest.end(), fs::absolute(p).string()) - rest.begin();
    };
    EXPECT_LT(at(root / "a" / "one.txt"), at(root / "a" / "deep" / "two.txt")) << "a's files before its children";
    EXPECT_LT(static_cast<size_t>(at(root / "b" / "three.txt")), rest.size());
    fs::remove_all(root);
}

TEST(BrenikToolkitFilesTest, AMissingDirectoryIsLoggedAndAddsNothing) {
    bt::MemoryLogSink log;
    std::vector<std::string> paths;
    // Nothing has been created at this path, so the listing must report it and return instead of
    // throwing.
    BrenikToolkit::GetAllFilePath(FreshTempPath("toolkit-missing"), paths);
    EXPECT_TRUE(paths.empty());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("toolkit-missing"), std::string::npos) << log.Lines()[0].text;
}

}  // namespace
