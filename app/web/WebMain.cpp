// blacktop in a phone's browser: the same game session as the desktop, on the page's canvas, with
// the page's input, the browser's storage, its vibration and its sound, looped by the browser.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "app/runner/StateReport.h"
#include "app/session/FocusedField.h"
#include "app/session/GameSession.h"
#include "platform/backend/web/browser/BrowserConsole.h"
#include "platform/backend/web/browser/BrowserSettingsStore.h"
#include "platform/backend/web/browser/WebAudioDevice.h"
#include "platform/backend/web/browser/PageHooks.h"
#include "platform/backend/web/browser/Vibration.h"
#include "platform/backend/web/browser/WebPage.h"
#include "platform/haptics/HapticsRecorder.h"
#include "platform/log/Log.h"
#include "platform/ui/ControlCentre.h"

namespace {

// A stall (a tab switch the page did not hear of, a debugger) becomes one long frame, not a jump.
constexpr float kMaxFrameSeconds = 0.1f;
// Where the browser keeps the progress: one local storage key.
constexpr const char* kStorageKey = "blacktop.settings";

// Pulses play on the phone and are counted for the state the page reports.
class CountedVibration final : public bt::IHaptics {
public:
    void Play(bt::HapticKind kind) override {
        counts.Play(kind);
        vibration.Play(kind);
    }
    const bt::HapticsRecorder& Counts() const { return counts; }

private:
    bt::HapticsRecorder counts;
    bt::web::Vibration vibration;
};

std::optional<bt::web::TextTarget> FocusedFieldTarget() {
    const std::optional<FocusedFieldView> field = FocusedField();
    if (!field) return std::nullopt;
    return bt::web::TextTarget{field->box, field->text};
}

}  // namespace

int main() {
    static bt::web::BrowserConsoleSink console;
    bt::Log::AddSink(&console);
    std::string error;
    // Opened before the session, whose world must not outlive what it draws with.
    std::unique_ptr<bt::web::WebPage> page = bt::web::WebPage::Open(error);
    if (!page) {
        bt::Log::Error("cannot draw the game: " + error);
        return 1;
    }
    CountedVibration haptics;
    // Like the page, it outlives the session.
    static bt::web::WebAudioDevice audio;
    SessionSetup setup;
    setup.dataDir = kStorageKey;
    setup.openSettings = [](const std::string& key) -> std::unique_ptr<bt::ISettingsStore> {
        return bt::web::BrowserSettingsStore::Open(key);
    };
    setup.screenWidth = page->DrawableWidth();
    setup.screenHeight = page->DrawableHeight();
    setup.renderDevice = &page->RenderDevice();
    setup.haptics = &haptics;
    setup.audio = &audio;
    // The session lives as long as the page: Run() below never returns.
    static GameSession session(setup);
    page->GetInput().SetTextTarget(FocusedFieldTarget);
    session.GetEngine().AddInputSource(page->GetInput());
    if (!session.Start()) return 1;

    bt::web::WebPage& shown = *page;
    bt::web::ExposeToPage("state", [&shown, &haptics](const std::string&) {
        nlohmann::json state = BuildStateReport(session.GetWorld(), haptics.Counts());
        state["page"] = {{"framesShown", shown.FramesShown()},
                         {"contextsRestored", shown.ContextsRestored()},
                         {"screen", {shown.DrawableWidth(), shown.DrawableHeight()}},
                         {"audio", std::string(audio.State())}};
        return state.dump();
    });
    bt::web::ExposeToPage("control", [](const std::string& path) {
        const std::optional<bt::Vector2> centre = bt::ScreenCentreOfControl(path);
        return centre ? nlohmann::json::array({centre->x, centre->y}).dump() : std::string("null");
    });
    // Every frame ends by writing its changes to the browser's storage, so the page can go now.
    page->SetHiddenHandler([] { bt::Log::Info("the page is hidden: the game pauses, its progress is stored"); });
    bt::Screen& screen = session.GetWorld().GetScreen();
    page->Run([&shown, &screen](float seconds) {
        screen.SetSize(shown.DrawableWidth(), shown.DrawableHeight());
        session.RunFrame(std::min(seconds, kMaxFrameSeconds));
    });
}
