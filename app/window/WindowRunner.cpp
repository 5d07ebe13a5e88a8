#include "app/window/WindowRunner.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "app/runner/GameTypes.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/backend/sdl/SdlWindow.h"
#include "platform/backend/sqlite/SettingsStoreFactory.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/loop/Engine.h"
#include "platform/random/Random.h"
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
    // Opened before the world, which must not outlive what it draws with.
    std::unique_ptr<bt::SdlWindow> window =
        bt::SdlWindow::Open({.width = options.windowWidth, .height = options.windowHeight}, error);
    if (!window) {
        bt::Log::Error("cannot open the window: " + error);
        return kNoWindowExitCode;
    }
    RegisterGameTypes();
    bt::World world;
    bt::AssetDatabase assets(options.assetsDir, BLACKTOP_PICTURES_DIR);
    bt::AssetDatabase::SetCurrent(&assets);
    struct ClearCurrent {
        ~ClearCurrent() { bt::AssetDatabase::SetCurrent(nullptr); }
    } clearCurrent;

    std::unique_ptr<bt::ISettingsStore> settings = bt::OpenSettingsStore(options.dataDir);
    world.SetSettings(settings.get());
    world.GetScreen().SetSize(window->DrawableWidth(), window->DrawableHeight());
    bt::Random::Shared().Seed(options.seed);

    bt::Engine engine(world, &window->RenderDevice());
    window->GetInput().SetTextTarget(FocusedFieldBox);
    engine.AddInputSource(window->GetInput());

    if (!assets.LoadScene(options.scene)) {
        bt::Log::Error("cannot load the scene \"" + options.scene + "\"");
        world.SetSettings(nullptr);
        return 1;
    }
    window->Run([&](float seconds) {
        world.GetScreen().SetSize(window->DrawableWidth(), window->DrawableHeight());
        engine.RunFrame(std::min(seconds, kMaxFrameSeconds));
    });
    world.SetSettings(nullptr);
    return 0;
}
