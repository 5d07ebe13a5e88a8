/*
 * Checks the include rules in two ways. The first two tests run tables of paths and headers
 * through Locate and the rule functions, which work on the text alone, so the listed files need
 * not exist. The last two read the source tree under BLACKTOP_SOURCE_DIR and expect no broken rule
 * and no cycle among platform's folders.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/layering/IncludeRules.h"

namespace {

using layering::IncludeRuleBroken;
using layering::Locate;

// Whether the file at `from` may include the file at `to`, both paths from the source root.
bool Allowed(const char* from, const char* to) {
    const auto source = Locate(from);
    const auto target = Locate(to);
    // A row with a mistyped top folder fails here instead of passing as a refusal. EXPECT_TRUE
    // does not stop the function, and the ASSERT macros can't be used where a value is returned,
    // so the return line tests both optionals again before it reads them.
    EXPECT_TRUE(source && target) << from << " -> " << to;
    return source && target && IncludeRuleBroken(*source, *target).empty();
}

TEST(IncludeRulesTest, EachFolderIncludesItsOwnLayerAndThoseBelowOnly) {
    struct Case {
        const char* from;
        const char* to;
        bool allowed;
    };
    // gameplay ranks 2 and world 3, so DigArea.h may not include LevelRoot.h, while ui at 4 may
    // include world. WebPage.cpp in web/browser counts as platform/backend/web, so FingerMap.h is
    // in its own folder. OffscreenTests.cpp lies below a native folder and is raised to app, which
    // lets it include framework; tests/fixtures/ is native too but stays at platform's rank, so
    // its include of framework is refused.
    const Case cases[] = {
        {"framework/Extend.h", "platform/core/World.h", true},
        {"ui/panels/MainPanel.cpp", "world/roads/Road.h", true},
        {"app/runner/HeadlessRunner.cpp", "ui/panels/MainPanel.h", true},
        {"platform/render/Mesh.h", "framework/Extend.h", false},
        {"gameplay/dig/DigArea.h", "world/level/LevelRoot.h", false},
        {"world/roads/Road.cpp", "ui/panels/MainPanel.h", false},
        {"ui/framework/UIPanel.h", "app/runner/HeadlessRunner.h", false},
        // packages: platform below them, ui and app above
        {"packages/coin_tween/CoinTween.h", "platform/tween/Tween.h", true},
        {"packages/coin_tween/CoinTween.h", "framework/Extend.h", false},
        {"packages/coin_tween/CoinTween.h", "packages/tween_drivers/Driver.h", true},
        {"packages/tween_drivers/Driver.h", "packages/coin_tween/CoinTween.h", false},
        {"tests/packages/coin_tween/CoinTests.cpp", "packages/coin_tween/CoinTween.h", true},
        {"tests/packages/coin_tween/CoinTests.cpp", "packages/tween_drivers/Driver.h", true},
        {"tests/packages/tween_drivers/DriverTests.cpp", "packages/coin_tween/CoinTween.h", false},
        {"tests/packages/coin_tween/CoinTests.cpp", "ui/panels/MainPanel.h", false},
        {"ui/panels/MainPanel.cpp", "packages/coin_tween/CoinTween.h", true},
        {"world/roads/Road.cpp", "packages/coin_tween/CoinTween.h", false},
        {"platform/tween/Tween.h", "packages/tween_drivers/Driver.h", false},
        // backends: their own folder, the backends they build on, and app
        {"platform/backend/gl/GlDevice.cpp", "platform/render/IRenderDevice.h", true},
        {"platform/backend/egl/Egl.cpp", "platform/backend/gl/GlDevice.h", true},
        {"platform/backend/gl/GlDevice.cpp", "platform/backend/egl/Egl.h", false},
        {"platform/backend/sdl/SdlWindow.cpp", "platform/backend/sqlite/Store.h", false},
        {"platform/backend/gl/GlDevice.cpp", "framework/Extend.h", false},
        {"platform/render/RenderSystem.cpp", "platform/backend/gl/GlDevice.h", false},
        {"ui/panels/MainPanel.cpp", "platform/backend/sqlite/Store.h", false},
        {"app/window/WindowRunner.cpp", "platform/backend/sdl/SdlWindow.h", true},
        {"platform/backend/web/browser/WebPage.cpp", "platform/backend/gl/GlRenderDevice.h", true},
        {"platform/backend/web/browser/WebPage.cpp", "platform/backend/web/FingerMap.h", true},
        {"platform/backend/web/FingerMap.cpp", "platform/backend/sdl/SdlEventTranslator.h", false},
        {"app/web/WebMain.cpp", "platform/backend/web/browser/WebPage.h", true},
        {"ui/panels/MainPanel.cpp", "platform/backend/web/browser/WebPage.h", false},
        // tests: held to what they test; native programs and benchmarks reach the backends
        {"tests/platform/text/TextLayoutTests.cpp", "platform/ui/TextLabel.h", true},
        {"tests/platform/text/TextLayoutTests.cpp", "ui/panels/MainPanel.h", false},
        {"tests/platform/render/RenderTests.cpp", "tests/platform/ui/UiTestSupport.h", true},
        {"tests/platform/render/RenderTests.cpp", "tests/ui/framework/UiFrameworkWorld.h", false},
        {"tests/ui/panels/PanelTests.cpp", "tests/fixtures/TestWorld.h", true},
        {"tests/platform/render/RenderTests.cpp", "platform/backend/egl/Offscreen.h", false},
        {"tests/platform/native/render/OffscreenTests.cpp", "platform/backend/egl/Offscreen.h", true},
        {"tests/platform/native/render/OffscreenTests.cpp", "framework/Extend.h", true},
        {"tests/app/RunnerTests.cpp", "platform/backend/egl/Offscreen.h", true},
        {"tests/platform/backend/gl/GlDeviceTests.cpp", "platform/backend/gl/GlDevice.h", true},
        {"tests/fixtures/CrashWriter.cpp", "platform/backend/sqlite/Store.h", true},
        {"tests/fuzz/SettingsFuzz.cpp", "platform/backend/web/SettingsCodec.h", true},
        {"tests/fixtures/TestWorld.h", "framework/Extend.h", false},
        {"bench/RenderBench.cpp", "platform/backend/egl/Offscreen.h", true},
        {"platform/core/World.h", "tests/fixtures/TestWorld.h", false},
    };
    // Each row is judged by an EXPECT, so one wrong row doesn't hide the rest; the streamed pair
    // names it.
    for (const Case& c : cases) EXPECT_EQ(Allowed(c.from, c.to), c.allowed) << c.from << " -> " << c.to;
}

TEST(IncludeRulesTest, NativeLibraryHeadersBelongToBackendsAndNativeTests) {
    struct Case {
        const char* from;
        // The text between the angle brackets, as ReadIncludes would give it.
        const char* header;
        bool allowed;
    };
    const Case cases[] = {
        {"platform/backend/sdl/SdlWindow.cpp", "SDL2/SDL.h", true},
        {"platform/backend/gl/GlApi.h", "epoxy/gl.h", true},
        {"tests/platform/native/SettingsStoreTests.cpp", "sqlite3.h", true},
        {"platform/render/RenderSystem.cpp", "GLES3/gl3.h", false},
        {"app/main.cpp", "emscripten/html5.h", false},
        {"app/web/WebMain.cpp", "emscripten/emscripten.h", false},
        {"platform/backend/web/browser/WebPage.cpp", "emscripten/html5.h", true},
        {"tests/platform/render/RenderTests.cpp", "EGL/egl.h", false},
        {"platform/render/RenderSystem.cpp", "vector", true},
        {"platform/text/FontFace.cpp", "stb/stb_truetype.h", true},
    };
    for (const Case& c : cases) {
        const auto from = Locate(c.from);
        // ASSERT ends the test here, since the next line dereferences from.
        ASSERT_TRUE(from) << c.from;
        EXPECT_EQ(layering::SystemIncludeRuleBroken(*from, c.header).empty(), c.allowed)
            << c.from << " <" << c.header << ">";
    }
}

TEST(LayeringTest, EveryIncludeOfTheSourceTreeFollowsTheFolderGraph) {
    // Guards against an empty pass: a missing folder is skipped and an unreadable file gives no
    // includes, so with a wrong root FindViolations would find nothing to report. This file is
    // known to have includes; if it moves, the path must move with it.
    ASSERT_FALSE(layering::ReadIncludes(BLACKTOP_SOURCE_DIR "/tests/layering/LayeringTests.cpp").empty())
        << "the source tree is not at " << BLACKTOP_SOURCE_DIR;
    // All violations are gathered first, so a single failure lists every one.
    std::ostringstream broken;
    for (const layering::Violation& v : layering::FindViolations(BLACKTOP_SOURCE_DIR))
        broken << v.file << ":" << v.include.line << ": " << v.include.text << "\n    " << v.reason << "\n";
    EXPECT_TRUE(broken.str().empty())
        << "includes against the folder graph (tests/layering/IncludeRules.h):\n"
        << broken.str();
}

TEST(LayeringTest, PlatformFoldersIncludeEachOtherWithoutCycles) {
    std::ostringstream cycles;
    // Each inner list is one cycle, starting from the alphabetically first folder of its group,
    // with one include line per step. A group of folders with several cycles shows one of them.
    for (const std::vector<std::string>& cycle : layering::FindPlatformCycles(BLACKTOP_SOURCE_DIR)) {
        cycles << "a cycle:\n";
        for (const std::string& include : cycle) cycles << "    " << include << "\n";
    }
    EXPECT_TRUE(cycles.str().empty()) << cycles.str();
}

}  // namespace
