#include "app/window/WindowRunner.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "app/bot/PlayerBot.h"
#include "app/session/FocusedField.h"
#include "app/session/GameSession.h"
#include "platform/backend/sdl/SdlAudioDevice.h"
#include "platform/backend/sdl/SdlWindow.h"
#include "platform/log/Log.h"

namespace {

// A stall (a dragged window, a debugger) becomes one long frame rather than a jump in the game.
constexpr float kMaxFrameSeconds = 0.1f;

// Where the input method's candidates belong: by the focused field; no field, no text input.
std::optional<bt::Rect> FocusedFieldBox() {
    const std::optional<FocusedFieldView> field = FocusedField();
    if (!field) return std::nullopt;
    return field->box;
}

}  // namespace

int RunWindow(const RunnerOptions& options) {
    std::string error;
    // Opened before the session, whose world must not outlive what it draws with.
    std::unique_ptr<bt::SdlWindow> window =
        bt::SdlWindow::Open({.width = options.windowWidth, .height = options.windowHeight}, error);
    if (!window) {
        bt::Log::Error("cannot open the window: " + error);
        return kNoWindowExitCode;
    }
    // A machine without sound still plays; like the window, it outlives the session.
    std::unique_ptr<bt::SdlAudioDevice> audio = bt::SdlAudioDevice::Open(error);
    if (!audio) bt::Log::Warning("the game plays without sound: " + error);
    SessionSetup setup = SessionSetupOf(options);
    setup.audio = audio.get();
    setup.screenWidth = window->DrawableWidth();
    setup.screenHeight = window->DrawableHeight();
    setup.renderDevice = &window->RenderDevice();
    GameSession session(setup);
    window->GetInput().SetTextTarget(FocusedFieldBox);
    session.GetEngine().AddInputSource(window->GetInput());
    // Watching it: the bot plays on through the levels until the window closes.
    std::optional<PlayerBot> bot;
    if (options.bot) {
        bot.emplace(session.GetWorld(), std::numeric_limits<int>::max());
        session.GetEngine().AddInputSource(*bot);
    }
    if (!session.Start()) return 1;

    bt::Screen& screen = session.GetWorld().GetScreen();
    window->Run([&](float seconds) {
        screen.SetSize(window->DrawableWidth(), window->DrawableHeight());
        session.RunFrame(std::min(seconds, kMaxFrameSeconds));
    });
    return 0;
}
