#include "app/runner/HeadlessRunner.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "app/runner/GameTypes.h"
#include "app/runner/StateReport.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/backend/egl/OffscreenRenderDevice.h"
#include "platform/backend/sqlite/SettingsStoreFactory.h"
#include "platform/core/World.h"
#include "platform/haptics/Haptics.h"
#include "platform/haptics/HapticsRecorder.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/log/Log.h"
#include "platform/loop/Engine.h"
#include "platform/random/Random.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/ControlCentre.h"

namespace {

int CheckAssets(bt::AssetDatabase& assets) {
    std::vector<bt::DataError> errors = assets.CheckAll();
    for (const bt::DataError& error : errors) std::printf("%s\n", error.ToString().c_str());
    std::printf("%zu data error%s in %s\n", errors.size(), errors.size() == 1 ? "" : "s", assets.Root().c_str());
    return errors.empty() ? 0 : 1;
}

// "DIR/frame_0007.png": at least four digits, so the files sort in frame order.
std::string ScreenshotPath(const std::string& folder, int frame) {
    char name[32];
    std::snprintf(name, sizeof name, "frame_%04d.png", frame);
    return (std::filesystem::path(folder) / name).string();
}

bool MakeFolder(const std::string& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!error && std::filesystem::is_directory(folder, error)) return true;
    bt::Log::Error("cannot make the --out folder \"" + folder + "\": " +
                   (error ? error.message() : std::string("a file of that name is in the way")));
    return false;
}

}  // namespace

int RunHeadless(const RunnerOptions& options) {
    RegisterGameTypes();
    if (!options.screenshotDir.empty() && !MakeFolder(options.screenshotDir)) return 2;
    // Without --render the scene is still walked and counted each frame, by the null device. Both
    // are declared before the world, which must not outlive what it draws with.
    bt::NullRenderDevice nullDevice;
    std::unique_ptr<bt::IRenderDevice> offscreen;
    if (options.render) {
        std::string error;
        offscreen = bt::OpenOffscreenRenderDevice(error);
        if (!offscreen) {
            bt::Log::Error("--render: no offscreen renderer: " + error);
            return 1;
        }
    }
    // Headless runs have no device: pulses are counted for the state report. Declared before the
    // world, whose end unplugs it, so it outlives every pulse.
    bt::HapticsRecorder haptics;
    bt::World world;
    bt::AssetDatabase assets(options.assetsDir, BLACKTOP_PICTURES_DIR);
    bt::AssetDatabase::SetCurrent(&assets);
    struct ClearCurrent {
        ~ClearCurrent() { bt::AssetDatabase::SetCurrent(nullptr); }
    } clearCurrent;

    if (options.checkAssets) return CheckAssets(assets);

    std::unique_ptr<bt::ISettingsStore> settings = bt::OpenSettingsStore(options.dataDir);
    world.SetSettings(settings.get());
    world.GetScreen().SetSize(options.screenWidth, options.screenHeight);
    bt::Haptics::SetDevice(&haptics);
    bt::Random::Shared().Seed(options.seed);

    bt::Engine engine(world, offscreen ? offscreen.get() : &nullDevice);
    bt::RenderSystem& render = *world.GetSystem<bt::RenderSystem>();
    std::optional<bt::ScriptedInputSource> script;
    if (!options.inputFile.empty()) {
        script = bt::ScriptedInputSource::Load(options.inputFile);
        if (script) {
            script->SetClickResolver(bt::ScreenCentreOfControl);
            engine.AddInputSource(*script);
        }
    }

    if (!assets.LoadScene(options.scene)) {
        bt::Log::Error("cannot load the scene \"" + options.scene + "\"");
        return 1;
    }
    for (int frame = 1; frame <= options.frames; ++frame) {
        if (options.screenshotEvery > 0 && frame % options.screenshotEvery == 0)
            render.CaptureScreen(ScreenshotPath(options.screenshotDir, frame));
        engine.RunFrame(options.dt);
    }

    if (!options.stateJson.empty()) WriteStateReport(BuildStateReport(world, haptics), options.stateJson);
    world.SetSettings(nullptr);
    return 0;
}
