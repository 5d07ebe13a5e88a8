/*
 * Turns the local radius, height and direction into a world-space segment with a radius around it.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"

namespace bt {

WorldShape CapsuleCollider::Shape() const {
    const Matrix4x4& matrix = GetTransform().LocalToWorld();
    const ScaledAxes frame(matrix);
    const int along = static_cast<int>(direction);
    // The radius grows with the larger of the two axes across the capsule, so it stays round.
    const float across = std::max(frame.scale[(along + 1) % 3], frame.scale[(along + 2) % 3]);
    const float r = std::abs(radius) * across;
    // Radius 0.5 and height 2 at scale 1 leave a half core of 1 - 0.5 = 0.5. When the caps use up
    // the height, the clamp makes both ends meet at the center.
    const float halfCore = std::max(0.0f, std::abs(height) * 0.5f * frame.scale[along] - r);
    const Vector3 c = matrix.MultiplyPoint3x4(center);
    const Vector3 half = frame.axes[along] * halfCore;
    return WorldShape::Rounded(c - half, c + half, r);
}

void CapsuleCollider::CheckFields() const {
    if (radius < 0.0f) ReportField("CapsuleCollider", "radius", "is negative; its length is used");
    if (height < 0.0f) ReportField("CapsuleCollider", "height", "is negative; its length is used");
}

}  // namespace bt
