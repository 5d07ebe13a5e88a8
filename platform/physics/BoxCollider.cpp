/*
 * Turns the local center and size into a world-space box, and warns about negative sides when the
 * collider is enabled.
 */
#include "platform/physics/BoxCollider.h"

#include <cmath>

#include "platform/core/Transform.h"

namespace bt {

WorldShape BoxCollider::Shape() const {
    const Matrix4x4& matrix = GetTransform().LocalToWorld();
    const ScaledAxes frame(matrix);
    Vector3 extents;
    // A side of -4 at scale 0.5 gives a half extent of 4 * 0.5 * 0.5 = 1.
    for (int i = 0; i < 3; ++i) extents[i] = std::abs(size[i]) * 0.5f * frame.scale[i];
    return WorldShape::Box(matrix.MultiplyPoint3x4(center), frame.axes, extents);
}

void BoxCollider::CheckFields() const {
    if (size.x < 0.0f || size.y < 0.0f || size.z < 0.0f)
        ReportField("BoxCollider", "size", "has a negative side; the lengths are used");
}

}  // namespace bt
