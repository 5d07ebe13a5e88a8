#pragma once
// The layout rectangle of a canvas element: anchors into the parent's rectangle, a pivot, and a size
// relative to the anchors. The Transform's local position is the one truth: the anchored position is
// read from it and the parent's rectangle, and setting it writes the local position. Scale and
// rotation are the Transform's. Templates place elements by anchored position (`placedAt`), so an
// element anchored to an edge sits on that edge whatever the screen's shape. An element whose parent has no RectLayout is laid out in the rectangle
// of its canvas (the first screen canvas of the world when it is not under one, the screen without any).
#include <array>
#include <optional>

#include "platform/core/Component.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace bt {

class RectLayout : public Component {
public:
    // Fractions of the parent's rectangle: (0, 0) its lower-left corner, (1, 1) its upper-right one.
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    // The point the element sits and scales on, as a fraction of its own rectangle.
    Vector2 pivot{0.5f, 0.5f};
    // Size beyond the span of the anchors, in canvas units: the size itself when the anchors meet.
    Vector2 sizeDelta{100.0f, 100.0f};
    // The anchored position a template gives, (0, 0) when it gives none: applied once the element
    // is created, over any position the template's transform gives, and then cleared, so copies of
    // a live element keep where it has moved to.
    std::optional<Vector2> placedAt = Vector2::Zero();

    // From the anchor reference point (between the anchors, weighted by the pivot) to the pivot.
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 value);

    // In local units, relative to the pivot.
    Rect GetRect() const;
    Vector2 Size() const { return GetRect().Size(); }
    // World positions of the corners: lower-left, upper-left, upper-right, lower-right.
    void GetWorldCorners(std::array<Vector3, 4>& corners) const;
    // Screen canvases put world units on screen pixels, so a screen point is a point on the canvas.
    bool ContainsScreenPoint(Vector2 screenPoint) const;

    // The rectangle this one is laid out in, in the parent's local units.
    Rect ParentRect() const;

protected:
    void OnCreated() override;

private:
    Vector2 AnchorReferencePoint(const Rect& parent) const;
};

}  // namespace bt
