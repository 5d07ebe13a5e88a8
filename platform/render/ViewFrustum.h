#pragma once
// The six planes of what a view-projection matrix shows, for dropping what lies outside it before
// it reaches the device.
#include "platform/math/Bounds.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector4.h"

namespace bt {

class ViewFrustum {
public:
    explicit ViewFrustum(const Matrix4x4& viewProjection);

    // False only when the box lies wholly outside one of the planes; a box across a corner outside
    // the view may still pass, which costs a draw, never a missing object.
    bool Overlaps(const Bounds& box) const;

private:
    Vector4 planes[6];  // (normal, distance): inside where Dot(normal, p) + distance >= 0
};

}  // namespace bt
