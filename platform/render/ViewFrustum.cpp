#include "platform/render/ViewFrustum.h"

#include <cmath>

namespace bt {

ViewFrustum::ViewFrustum(const Matrix4x4& m) {
    // A point is in clip range when -w <= x, y, z <= w: each side is a row of w plus or minus a row.
    auto row = [&m](int r) { return Vector4{m(r, 0), m(r, 1), m(r, 2), m(r, 3)}; };
    const Vector4 w = row(3);
    for (int axis = 0; axis < 3; ++axis) {
        planes[axis * 2] = w + row(axis);
        planes[axis * 2 + 1] = w - row(axis);
    }
}

bool ViewFrustum::Overlaps(const Bounds& box) const {
    for (const Vector4& plane : planes) {
        const float reach = std::abs(plane.x) * box.extents.x + std::abs(plane.y) * box.extents.y +
                            std::abs(plane.z) * box.extents.z;
        const float centre =
            plane.x * box.center.x + plane.y * box.center.y + plane.z * box.center.z + plane.w;
        if (centre + reach < 0.0f) return false;
    }
    return true;
}

}  // namespace bt
