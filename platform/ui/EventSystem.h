#pragma once
// Pointer hits, selection and keyboard focus of the screen canvases. Once per frame, right after input:
// a press selects the nearest Button or InputField above the topmost graphic under the pointer (or
// nothing, when the press hits none or it is not interactable); a release over the same control
// clicks it (a button) or focuses it (an input field); the focused field takes the typed text.
// The event system enabled last is the current one.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/math/Vector2.h"

namespace bt {

class CanvasSystem;
class Graphic;
class InputField;
class Selectable;

class EventSystem : public Component {
public:
    static EventSystem* Current();

    // Raycast targets under the point on every screen canvas, topmost first: canvases by order, and
    // within a canvas later in the hierarchy (children after parents, later siblings after earlier
    // ones) is on top. Inactive objects, disabled graphics and groups that block no raycasts are skipped.
    void RaycastAll(Vector2 screenPoint, std::vector<Graphic*>& out) const;
    // Whether the pointer was over a raycast target when this frame began.
    bool IsPointerOverGameObject() const { return pointerOverTarget; }

    GameObject* CurrentSelectedGameObject() const { return selected.Get(); }
    // A focused input field that loses the selection ends its editing.
    void SetSelectedGameObject(GameObject* object);
    InputField* FocusedField() const;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class CanvasSystem;
    friend class InputField;

    void HandleFrameInput();
    void PointerDown();
    void PointerUp();

    Handle<GameObject> selected;
    Handle<Selectable> pressed;
    Handle<InputField> focused;
    std::vector<Graphic*> hits;
    CanvasSystem* canvases = nullptr;  // the world's, kept from the first enable on
    bool pointerOverTarget = false;
};

}  // namespace bt
