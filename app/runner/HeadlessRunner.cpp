#include "app/runner/HeadlessRunner.h"

#include <cstdio>
#include <memory>
#include <optional>

#include "app/runner/GameTypes.h"
#include "app/runner/StateReport.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/backend/sqlite/SettingsStoreFactory.h"
#include "platform/core/World.h"
#include "platform/haptics/Haptics.h"
#include "platform/haptics/HapticsRecorder.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/log/Log.h"
#include "platform/loop/Engine.h"
#include "platform/random/Random.h"
#include "platform/ui/ControlCentre.h"

namespace {

int CheckAssets(bt::AssetDatabase& assets) {
    std::vector<bt::DataError> errors = assets.CheckAll();
    for (const bt::DataError& error : errors) std::printf("%s\n", error.ToString().c_str());
    std::printf("%zu data error%s in %s\n", errors.size(), errors.size() == 1 ? "" : "s", assets.Root().c_str());
    return errors.empty() ? 0 : 1;
}

}  // namespace

int RunHeadless(const RunnerOptions& options) {
    RegisterGameTypes();
    // Headless runs have no device: pulses are counted for the state report. Declared before the
    // world, whose end unplugs it, so it outlives every pulse.
    bt::HapticsRecorder haptics;
    bt::World world;
    bt::AssetDatabase assets(options.assetsDir);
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

    bt::Engine engine(world);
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
    for (int frame = 0; frame < options.frames; ++frame) engine.RunFrame(options.dt);

    if (!options.stateJson.empty()) WriteStateReport(BuildStateReport(world, haptics), options.stateJson);
    world.SetSettings(nullptr);
    return 0;
}
