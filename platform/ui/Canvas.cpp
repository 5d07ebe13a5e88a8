/*
 * Turns the screen's pixel size into a canvas size and a scale factor, and writes both onto the
 * canvas object's RectLayout and Transform. FitToScreen does the writing; it runs on enabling, and
 * CanvasSystem calls it again each frame for root canvases. Size and ScaleFactor then answer from
 * the stored result, and measure on the spot until a first fit has happened. RootOf decides which
 * canvas governs an object, and so whose units its layout uses.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/RectLayout.h"

namespace bt {

// After the first fit this is the stored value, so a change of the screen shows up here with the
// next FitToScreen, not before.
Vector2 Canvas::Size() const { return fitted ? size : Measure().size; }

float Canvas::ScaleFactor() const { return fitted ? scaleFactor : Measure().factor; }

bool Canvas::IsRootCanvas() const { return RootOf(GetGameObject()) == this; }

float Canvas::LayerScaleFactor() const {
    const Canvas* root = RootOf(GetGameObject());
    return root ? root->ScaleFactor() : ScaleFactor();
}

Canvas* Canvas::RootOf(GameObject& object) {
    Canvas* outermost = nullptr;
    // The walk does not stop at the first canvas found: each higher one overwrites it, so the
    // topmost is left at the end.
    for (Transform* t = &object.GetTransform(); t; t = t->Parent())
        if (Canvas* canvas = t->Owner().GetComponent<Canvas>()) outermost = canvas;
    return outermost;
}

Vector2 Canvas::SizeAround(GameObject& object) {
    // One that overrides sorting is meant to sit below another: while it is on its own (a panel being
    // built), it is laid out like the screen canvas it will go under.
    if (Canvas* root = RootOf(object); root && !root->overrideSorting) return root->Size();
    World& world = object.GetWorld();
    if (const CanvasSystem* system = world.GetSystem<CanvasSystem>())
        if (Canvas* first = system->FirstScreenCanvas()) return first->Size();
    return {static_cast<float>(world.GetScreen().Width()), static_cast<float>(world.GetScreen().Height())};
}

Canvas::Measurement Canvas::Measure() const {
    const Screen& screen = GetGameObject().GetWorld().GetScreen();
    const Vector2 pixels{static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
    const CanvasScaler* scaler = GetGameObject().GetComponent<CanvasScaler>();
    // On a 1600x1200 screen with a reference of 800x600 the factor is 2 and the size 800x600;
    // without an enabled scaler the size is the pixel size itself.
    const float factor = scaler && scaler->Enabled() ? scaler->ScaleFactor(pixels) : 1.0f;
    return {factor, pixels / factor};
}

void Canvas::CollectPlacements(Transform& node) {
    if (RectLayout* layout = node.Owner().GetComponent<RectLayout>())
        placements.push_back({layout, layout->AnchoredPosition()});
    for (Transform* child : node.Children()) CollectPlacements(*child);
}

void Canvas::FitToScreen() {
    const auto [factor, measured] = Measure();
    // A first fit has no earlier size to keep positions from. Going from 800x600 to 1600x1200
    // under an 800x600 reference changes the factor alone, so no positions need restoring either.
    const bool resized = fitted && measured != size;
    Transform& transform = GetTransform();
    if (resized) {
        // Read with the old size still in place; written back below once the new one is.
        placements.clear();
        for (Transform* child : transform.Children()) CollectPlacements(*child);
    }
    size = measured;
    scaleFactor = factor;
    fitted = true;

    if (RectLayout* layout = GetGameObject().GetComponent<RectLayout>()) {
        layout->anchorMin = Vector2::Zero();
        layout->anchorMax = Vector2::One();
        layout->pivot = {0.5f, 0.5f};
        layout->sizeDelta = Vector2::Zero();
    }
    const Screen& screen = GetGameObject().GetWorld().GetScreen();
    const Vector3 current = transform.Position();
    // The depth is kept as it was; just x and y are centred.
    const Vector3 centre{screen.Width() * 0.5f, screen.Height() * 0.5f, current.z};
    // Only on a change: a write marks every world matrix below as stale.
    if ((current - centre).SqrMagnitude() > 1e-8f) transform.SetPosition(centre);
    const Vector3 scale{factor, factor, factor};
    if (transform.LocalScale() != scale) transform.SetLocalScale(scale);

    if (resized)
        for (const Placement& placement : placements) placement.layout->SetAnchoredPosition(placement.anchoredPosition);
}

void Canvas::OnCreated() {
    // FitToScreen stretches the RectLayout over the screen, so one is added here when the object
    // has none.
    if (!GetGameObject().GetComponent<RectLayout>()) GetGameObject().AddComponent<RectLayout>();
}

void Canvas::OnEnabled() {
    if (auto* system = GetGameObject().GetWorld().GetSystem<CanvasSystem>()) system->AddCanvas(*this);
    FitToScreen();
}

void Canvas::OnDisabled() {
    if (CanvasSystem* system = GetGameObject().GetWorld().GetSystem<CanvasSystem>()) system->RemoveCanvas(*this);
}

}  // namespace bt
