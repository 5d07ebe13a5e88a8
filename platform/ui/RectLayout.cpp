/*
 * Turns anchors, pivot and size into rectangles and positions. Sizes resolve upwards: GetRect asks
 * ParentRect, which asks the parent's layout, and so on until a parent has no RectLayout and the
 * canvas size stands in. Nothing is cached here, so a change to an ancestor shows at the next
 * call. Positions live in the Transform and pass through AnchorReferencePoint on the way in and
 * out.
 */
#include "platform/ui/RectLayout.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"

namespace bt {

Rect RectLayout::ParentRect() const {
    if (const Transform* parent = GetTransform().Parent())
        if (const RectLayout* parentLayout = parent->Owner().GetComponent<RectLayout>())
            return parentLayout->GetRect();
    // The canvas rectangle is centred on its origin: a size of 800 by 600 gives x from -400 to
    // 400.
    const Vector2 size = Canvas::SizeAround(GetGameObject());
    return {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
}

void RectLayout::OnCreated() {
    if (!placedAt) return;
    SetAnchoredPosition(*placedAt);
    placedAt.reset();
}

// In a parent spanning x from -100 to 100, anchors at 0 and 1 with a pivot of 0.25 give -100 + 200
// * 0.25 = -50.
Vector2 RectLayout::AnchorReferencePoint(const Rect& parent) const {
    const Vector2 lower = parent.Position();
    const Vector2 minPoint = lower + Vector2::Scale(parent.Size(), anchorMin);
    const Vector2 maxPoint = lower + Vector2::Scale(parent.Size(), anchorMax);
    return minPoint + Vector2::Scale(maxPoint - minPoint, pivot);
}

Vector2 RectLayout::AnchoredPosition() const {
    return GetTransform().LocalPosition().XY() - AnchorReferencePoint(ParentRect());
}

void RectLayout::SetAnchoredPosition(Vector2 value) {
    Transform& transform = GetTransform();
    const Vector2 local = AnchorReferencePoint(ParentRect()) + value;
    const Vector3 current = transform.LocalPosition();
    // Depth is carried over, and an unchanged position is not written again.
    if (current.x != local.x || current.y != local.y) transform.SetLocalPosition({local.x, local.y, current.z});
}

// With anchors at 0 and 1, a parent 200 wide and a sizeDelta of -20, the width is 180; a centred
// pivot puts it from -90 to 90.
Rect RectLayout::GetRect() const {
    const Rect parent = ParentRect();
    const Vector2 size = Vector2::Scale(parent.Size(), anchorMax - anchorMin) + sizeDelta;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

void RectLayout::GetWorldCorners(std::array<Vector3, 4>& corners) const {
    const Rect rect = GetRect();
    const Transform& transform = GetTransform();
    corners[0] = transform.TransformPoint({rect.XMin(), rect.YMin(), 0});
    corners[1] = transform.TransformPoint({rect.XMin(), rect.YMax(), 0});
    corners[2] = transform.TransformPoint({rect.XMax(), rect.YMax(), 0});
    corners[3] = transform.TransformPoint({rect.XMax(), rect.YMin(), 0});
}

bool RectLayout::ContainsScreenPoint(Vector2 screenPoint) const {
    // The line through the screen point along the view axis, met with the element's own plane, so an
    // element tilted or pushed in depth is still hit where it shows.
    const Transform& transform = GetTransform();
    const Vector3 origin = transform.InverseTransformPoint({screenPoint.x, screenPoint.y, 0});
    const Vector3 direction = transform.WorldToLocal().MultiplyVector(Vector3::Forward());
    // Seen edge-on, the plane has no single crossing point, and the division below would blow up.
    if (std::abs(direction.z) < Math::Epsilon) return false;
    const float along = -origin.z / direction.z;
    const Vector3 onPlane = origin + direction * along;
    return GetRect().Contains(onPlane.XY());
}

}  // namespace bt
