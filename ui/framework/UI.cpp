#include "ui/framework/UI.h"

#include "framework/Extend.h"
#include "platform/core/Statics.h"
#include "platform/core/World.h"

namespace ZOLVEK::UIFramework {

namespace {

constexpr const char* kCameraPath = "[UI]/UICamera";

struct UiState {
    bt::Handle<bt::GameObject> root;
    bt::Handle<bt::Canvas> screenCanvas;
    bt::Handle<bt::RectLayout> rect;
    bt::Handle<bt::Camera> camera;
    bool cameraMissingReported = false;
    bool resetRegistered = false;
};

UiState& State() {
    static UiState state;
    return state;
}

// Handles would resolve into the next world's slots; a statics reset drops them.
void ForgetWithTheWorld() {
    if (State().resetRegistered) return;
    State().resetRegistered = true;
    bt::Statics::OnReset([] { State() = UiState{}; });
}

}  // namespace

void UI::Initialize(bt::GameObject* root) {
    ForgetWithTheWorld();
    UiState& state = State();
    state.root = root;
    state.screenCanvas = root ? root->GetComponent<bt::Canvas>() : nullptr;
    state.rect = root ? root->GetComponent<bt::RectLayout>() : nullptr;
}

bt::GameObject* UI::Root() {
    return State().root.Get();
}

bt::Canvas* UI::ScreenCanvas() {
    return State().screenCanvas.Get();
}

bt::RectLayout* UI::Rect() {
    return State().rect.Get();
}

bt::Camera* UI::UICamera() {
    UiState& state = State();
    if (state.camera) return state.camera.Get();
    ForgetWithTheWorld();
    bt::World* world = bt::World::Current();
    bt::GameObject* holder = world ? world->FindByPath(kCameraPath) : nullptr;
    state.camera = holder ? holder->GetComponent<bt::Camera>() : nullptr;
    // Asked for on every screen conversion, so a missing camera is told once per world.
    if (!state.camera && !state.cameraMissingReported) {
        state.cameraMissingReported = true;
        Extend::Error(std::string("UI: no camera at \"") + kCameraPath + "\"");
    }
    return state.camera.Get();
}

}  // namespace ZOLVEK::UIFramework
