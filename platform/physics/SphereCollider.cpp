/*
 * Builds a sphere's world shape from its fields and transform, and reports a negative radius.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"

namespace bt {

WorldShape SphereCollider::Shape() const {
    const Matrix4x4& matrix = GetTransform().LocalToWorld();
    const ScaledAxes frame(matrix);
    const Vector3 c = matrix.MultiplyPoint3x4(center);
    // The shape stays a sphere under uneven scaling, so the largest scale wins: radius 0.5 scaled
    // by 1, 2 and 3 becomes 1.5.
    const float largest = std::max({frame.scale[0], frame.scale[1], frame.scale[2]});
    return WorldShape::Rounded(c, c, std::abs(radius) * largest);
}

void SphereCollider::CheckFields() const {
    if (radius < 0.0f) ReportField("SphereCollider", "radius", "is negative; its length is used");
}

}  // namespace bt
