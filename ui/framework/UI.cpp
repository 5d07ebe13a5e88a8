/*
 * Keeps the UI root, its canvas and layout, and the UI camera in one world-scoped state.
 * Initialize stores the root with what it carries and the plain getters read those handles, while
 * the camera is found by path on demand.
 */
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
};

bt::WorldScoped<UiState> uiState;

}  // namespace

void UI::Initialize(bt::GameObject* root) {
    UiState& state = uiState.Get();
    state.root = root;
    // A null root clears the canvas and layout too, so nothing from an earlier root stays behind.
    state.screenCanvas = root ? root->GetComponent<bt::Canvas>() : nullptr;
    state.rect = root ? root->GetComponent<bt::RectLayout>() : nullptr;
}

bt::GameObject* UI::Root() {
    return uiState.Get().root.Get();
}

bt::Canvas* UI::ScreenCanvas() {
    return uiState.Get().screenCanvas.Get();
}

bt::RectLayout* UI::Rect() {
    return uiState.Get().rect.Get();
}

bt::Camera* UI::UICamera() {
    UiState& state = uiState.Get();
    // An empty handle falls through to the lookup, so a camera missing on one call can still be
    // found on a later one.
    if (state.camera) return state.camera.Get();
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
