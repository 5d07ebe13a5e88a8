#include "app/runner/HeadlessRunner.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "app/bot/PlayerBot.h"
#include "app/runner/StateReport.h"
#include "app/session/GameSession.h"
#include "app/session/GameSounds.h"
#include "platform/audio/AudioRecorder.h"
#include "platform/backend/egl/OffscreenRenderDevice.h"
#include "platform/haptics/HapticsRecorder.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/log/Log.h"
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

// A bot run without --frames stops here, per level, whatever holds the bot up: 20 minutes of play.
constexpr int kBotFramesPerLevel = 20 * 60 * 60;

void FinishBotRun(const PlayerBot& bot, const RunnerOptions& options, int frames, double wallSeconds) {
    const BotReport& report = bot.Report();
    if (!report.Levels().empty() && report.Levels().back().end < 0)
        std::printf("%s", report.Summary(report.Levels().back()).c_str());
    std::printf("bot: %d frames in %.1f s, %.0f frames per second\n", frames, wallSeconds,
                wallSeconds > 0 ? frames / wallSeconds : 0.0);
    if (options.botReport.empty()) return;
    nlohmann::json out = {{"levels", report.ToJson()}, {"frames", frames}, {"framesPerSecond", frames / wallSeconds}};
    WriteStateReport(out, options.botReport);
}

}  // namespace

int RunHeadless(const RunnerOptions& options) {
    if (!options.screenshotDir.empty() && !MakeFolder(options.screenshotDir)) return 2;
    // Without --render the scene is still walked and counted each frame, by the null device.
    // Declared before the session, whose world must not outlive what it draws with.
    std::unique_ptr<bt::IRenderDevice> offscreen;
    if (options.render) {
        std::string error;
        offscreen = bt::OpenOffscreenRenderDevice(options.screenWidth, options.screenHeight, error);
        if (!offscreen) {
            bt::Log::Error("--render: no offscreen renderer: " + error);
            return 1;
        }
    }
    // Headless runs have no device: pulses are counted for the state report. Declared before the
    // session, whose world's end unplugs it, so it outlives every pulse.
    bt::HapticsRecorder haptics;
    // Sound is mixed as the game would hear it and measured, for the state report.
    bt::AudioRecorder audio(kGameSoundRate);
    SessionSetup setup = SessionSetupOf(options);
    setup.renderDevice = offscreen.get();
    setup.haptics = &haptics;
    setup.audio = &audio;
    GameSession session(setup);

    if (options.printFrameOrder) {
        std::printf("%s", session.GetEngine().FrameOrder().c_str());
        return 0;
    }
    if (options.checkAssets) return CheckAssets(session.Assets());

    std::optional<bt::ScriptedInputSource> script;
    if (!options.inputFile.empty()) {
        script = bt::ScriptedInputSource::Load(options.inputFile);
        // A run without the input it was given would report a state nobody asked for.
        if (!script) return 1;
        script->SetClickResolver(bt::ScreenCentreOfControl);
        session.GetEngine().AddInputSource(*script);
    }
    std::optional<PlayerBot> bot;
    if (options.bot) {
        bot.emplace(session.GetWorld(), options.botLevels);
        session.GetEngine().AddInputSource(*bot);
    }
    if (!session.Start()) return 1;
    const int frames = bot && !options.framesGiven ? kBotFramesPerLevel * options.botLevels : options.frames;
    const auto started = std::chrono::steady_clock::now();
    int frame = 1;
    std::ofstream stateLog;
    if (!options.stateLog.empty()) stateLog.open(options.stateLog, std::ios::app);
    for (; frame <= frames && !(bot && bot->Done()); ++frame) {
        if (options.screenshotEvery > 0 && frame % options.screenshotEvery == 0)
            session.Render().CaptureScreen(ScreenshotPath(options.screenshotDir, frame));
        session.RunFrame(options.dt);
        if (options.stateEvery > 0 && (frame % options.stateEvery == 0 || frame == options.killAfterFrame))
            stateLog << BuildStateReport(session.GetWorld(), haptics).dump() << std::endl;
        if (frame == options.killAfterFrame) std::raise(SIGKILL);
    }
    if (stateLog.is_open()) stateLog << BuildStateReport(session.GetWorld(), haptics).dump() << std::endl;
    if (bot)
        FinishBotRun(*bot, options, frame - 1,
                     std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());

    if (!options.stateJson.empty() &&
        !WriteStateReport(BuildStateReport(session.GetWorld(), haptics), options.stateJson))
        return 1;
    return 0;
}
