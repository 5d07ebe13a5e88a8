#pragma once
// Geometry questions about colliders that the engine's own collider types leave out.
#include "platform/math/Vector3.h"
#include "platform/physics/Collider.h"

class MeshExtend {
public:
    MeshExtend() = delete;

    // Whether point lies in the collider's world bounding box, or else has the collider both below
    // and above it. A point outside the box cannot, so this is the box test; a null collider holds
    // nothing.
    static bool IsPointInCollider(const bt::Collider* shape, bt::Vector3 point);
};
