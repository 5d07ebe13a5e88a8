#include "app/window/WindowRunner.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "app/session/GameSession.h"
#include "platform/backend/sdl/SdlWindow.h"
#include "platform/log/Log.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectLayout.h"

namespace {

// A stall (a dragged window, a debugger) becomes one long frame rather than a jump in the game.
constexpr float kMaxFrameSeconds = 0.1f;

// Where the input method's candidates belong: by the focused field; no field, no text input.
std::optional<bt::Rect> FocusedFieldBox() {
    const bt::EventSystem* events = bt::EventSystem::Current();
    const bt::InputField* field = events ? events->FocusedField() : nullptr;
    if (!field) return std::nullopt;
    const auto* layout = field->GetGameObject().GetComponent<bt::RectLayout>();
    if (!layout) return bt::Rect{};
    std::array<bt::Vector3, 4> corners;
    layout->GetWorldCorners(corners);
    return bt::Rect::MinMaxRect(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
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
    SessionSetup setup = SessionSetupOf(options);
    setup.screenWidth = window->DrawableWidth();
    setup.screenHeight = window->DrawableHeight();
    setup.renderDevice = &window->RenderDevice();
    GameSession session(setup);
    window->GetInput().SetTextTarget(FocusedFieldBox);
    session.GetEngine().AddInputSource(window->GetInput());
    if (!session.Start()) return 1;

    bt::Screen& screen = session.GetWorld().GetScreen();
    window->Run([&](float seconds) {
        screen.SetSize(window->DrawableWidth(), window->DrawableHeight());
        session.RunFrame(std::min(seconds, kMaxFrameSeconds));
    });
    return 0;
}
