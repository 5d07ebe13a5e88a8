/*
 * Turns the frame's pointer and keyboard input into hits, selection, clicks and focus.
 * HandleFrameInput first collects the graphics under the pointer into `hits`, then PointerDown and
 * PointerUp resolve that list to the control it belongs to, and last the focused field gets the
 * keyboard. The hit search starts anew at each layer, topmost first, so the front of the list is
 * what the user sees on top. `pressed` carries the control from the press to the release, possibly
 * many frames later.
 */
#include "platform/ui/EventSystem.h"

#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Selectable.h"

namespace bt {
namespace {

// Space reserved up front, not a limit: the list still grows past it.
constexpr size_t kHitCapacity = 32;

// True when an enabled group on this object has blocksRaycasts off, which takes the object and its
// whole subtree out of the hit search.
bool BlocksNoRaycasts(const GameObject& object) {
    for (const auto& component : object.Components())
        if (auto* group = ComponentAs<const CanvasGroup>(*component);
            group && group->Enabled() && !group->IsDestroying() && !group->blocksRaycasts)
            return true;
    return false;
}

bool IsNestedLayer(const GameObject& object) {
    const Canvas* canvas = object.GetComponent<Canvas>();
    // A disabled nested canvas is no layer of its own, so its elements are then hit along with the
    // layer around it.
    return canvas && canvas->overrideSorting && canvas->Enabled();
}

// Children are drawn over their parent and later siblings over earlier ones, so walking the drawing
// order backwards gives the topmost first. Nested layers are hit in their own turn.
void CollectHits(Transform& node, Vector2 point, std::vector<Graphic*>& out, bool layerRoot) {
    GameObject& object = node.Owner();
    if (!object.ActiveInHierarchy() || BlocksNoRaycasts(object)) return;
    // The layer's own root is exempt, or a nested layer would skip itself when its turn comes.
    if (!layerRoot && IsNestedLayer(object)) return;
    const std::vector<Transform*>& children = node.Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) CollectHits(**it, point, out, false);

    const RectLayout* layout = object.GetComponent<RectLayout>();
    if (!layout) return;
    const auto& components = object.Components();
    int inside = -1;  // the point test walks the layout chain, so it runs once and only when needed
    // Backwards again, so of several graphics on one object the later component counts as the
    // upper one.
    for (auto it = components.rbegin(); it != components.rend(); ++it) {
        auto* graphic = ComponentAs<Graphic>(**it);
        if (!graphic || !graphic->raycastTarget || !graphic->IsActiveAndEnabled()) continue;
        if (inside < 0) inside = layout->ContainsScreenPoint(point) ? 1 : 0;
        if (inside == 1) out.push_back(graphic);
    }
}

// The search of a nested layer starts at its own object and would miss a group further up, so the
// ancestors are checked separately.
bool BlockedAbove(const Transform& layerRoot) {
    for (const Transform* t = layerRoot.Parent(); t; t = t->Parent())
        if (BlocksNoRaycasts(t->Owner())) return true;
    return false;
}

// The control a hit belongs to: the nearest enabled one at or above the topmost graphic.
Selectable* SelectableOf(const std::vector<Graphic*>& hits) {
    if (hits.empty()) return nullptr;
    for (Transform* t = &hits.front()->GetTransform(); t; t = t->Parent())
        for (const auto& component : t->Owner().Components())
            if (auto* selectable = ComponentAs<Selectable>(*component);
                selectable && selectable->IsActiveAndEnabled())
                return selectable;
    return nullptr;
}

}  // namespace

EventSystem* EventSystem::Current() {
    World* world = World::Current();
    const CanvasSystem* system = world ? world->GetSystem<CanvasSystem>() : nullptr;
    return system ? system->CurrentEventSystem() : nullptr;
}

void EventSystem::RaycastAll(Vector2 screenPoint, std::vector<Graphic*>& out) const {
    out.clear();
    if (!canvases) return;
    for (Canvas* canvas : canvases->LayersTopmostFirst()) {
        if (!canvas->IsRootCanvas() && BlockedAbove(canvas->GetTransform())) continue;
        CollectHits(canvas->GetTransform(), screenPoint, out, true);
    }
}

InputField* EventSystem::FocusedField() const { return focused.Get(); }

void EventSystem::SetSelectedGameObject(GameObject* object) {
    if (selected.Get() == object) return;
    // The new selection is stored before the old field ends its edit, so end-edit listeners
    // already see it.
    selected = object;
    InputField* field = focused.Get();
    if (field && &field->GetGameObject() != object) field->EndEdit();
}

void EventSystem::HandleFrameInput() {
    const Input& input = GetGameObject().GetWorld().GetInput();
    RaycastAll(input.PointerPosition(), hits);
    pointerOverTarget = !hits.empty();
    if (input.PointerWentDown()) PointerDown();
    // Both can arrive in one frame, for a quick tap; the press is handled first so that the
    // release finds `pressed` set.
    if (input.PointerWentUp()) {
        // The press of this same frame may have run listeners that changed the canvas.
        if (input.PointerWentDown()) RaycastAll(input.PointerPosition(), hits);
        PointerUp();
    }
    // Read after the pointer handling, so a field focused by this frame's click takes this frame's
    // text too.
    if (InputField* field = focused.Get()) field->TakeKeyboard(input);
}

void EventSystem::PointerDown() {
    Selectable* target = SelectableOf(hits);
    pressed = target;
    // `pressed` is remembered even for a control that is not interactable, but the selection is
    // cleared then.
    SetSelectedGameObject(target && target->IsInteractable() ? &target->GetGameObject() : nullptr);
}

void EventSystem::PointerUp() {
    Selectable* wasPressed = pressed.Get();
    pressed.Reset();
    // Pressing on one button and releasing over another clicks neither. Interactability is asked
    // again because it may have changed since the press.
    if (wasPressed && wasPressed == SelectableOf(hits) && wasPressed->IsInteractable()) wasPressed->OnPointerClick();
}

void EventSystem::OnEnabled() {
    hits.reserve(kHitCapacity);
    canvases = GetGameObject().GetWorld().GetSystem<CanvasSystem>();
    if (canvases) canvases->AddEventSystem(*this);
}

void EventSystem::OnDisabled() {
    // Nothing refreshes these while disabled: a stale flag would keep reporting a hit, and a
    // release after enabling again could click a control pressed long before.
    pointerOverTarget = false;
    pressed.Reset();
    if (canvases) canvases->RemoveEventSystem(*this);
}

}  // namespace bt
