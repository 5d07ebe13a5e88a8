/*
 * Tests the collider's bounding box first and accepts a point inside it; otherwise one ray cast
 * down from the point and one cast up must both hit.
 */
#include "framework/MeshExtend.h"

#include <limits>

#include "platform/math/Ray.h"
#include "platform/physics/RaycastHit.h"

bool MeshExtend::IsPointInCollider(const bt::Collider* shape, bt::Vector3 point) {
    if (!shape) return false;
    if (shape->GetBounds().Contains(point)) return true;
    constexpr float Unlimited = std::numeric_limits<float>::max();
    bt::RaycastHit hit;
    if (!shape->Raycast(bt::Ray(point, bt::Vector3::Down()), hit, Unlimited)) return false;
    return shape->Raycast(bt::Ray(point, bt::Vector3::Up()), hit, Unlimited);
}
