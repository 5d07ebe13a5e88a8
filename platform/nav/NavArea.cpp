/*
 * Turns a box given in its object's local space into a world footprint, and tests world points by
 * taking them back into that space, so a turned or scaled box needs no special case.
 */
#include "platform/nav/NavArea.h"

#include <cmath>

#include "platform/core/Transform.h"

namespace bt {

void NavArea::Corners(Vector3 (&out)[4]) const {
    const Transform& transform = GetTransform();
    const float hx = size.x * 0.5f;
    const float hz = size.z * 0.5f;
    const Vector3 local[4] = {{-hx, 0, -hz}, {hx, 0, -hz}, {hx, 0, hz}, {-hx, 0, hz}};
    for (int i = 0; i < 4; ++i) out[i] = transform.TransformPoint(center + local[i]);
}

bool NavArea::Covers(Vector3 point) const {
    Vector3 local = GetTransform().InverseTransformPoint(point) - center;
    return std::fabs(local.x) <= size.x * 0.5f && std::fabs(local.z) <= size.z * 0.5f;
}

}  // namespace bt
