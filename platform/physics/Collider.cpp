/*
 * Connects a collider to its world's physics system as it is enabled and disabled, and answers ray
 * casts against a single collider from its current shape.
 */
#include "platform/physics/Collider.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsSystem.h"

namespace bt {

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    const Vector3 direction = ray.direction.Normalized();
    // Written as a negation so that a NaN distance is turned away along with negative ones.
    if (direction == Vector3::Zero() || !(maxDistance >= 0.0f)) return false;
    return CastRay(Shape(), ray.origin, direction, maxDistance, hit);
}

void Collider::OnEnabled() {
    CheckFields();
    // A world may have no physics system; the collider then stays unregistered.
    if (auto* system = GetGameObject().GetWorld().GetSystem<PhysicsSystem>()) system->AddCollider(*this);
}

void Collider::OnDisabled() {
    if (auto* physics = GetGameObject().GetWorld().GetSystem<PhysicsSystem>()) physics->RemoveCollider(*this);
}

void Collider::ReportField(std::string_view type, std::string_view field, std::string_view problem) const {
    Log::Warning(std::string(type) + " on \"" + GetGameObject().Path() + "\": " + std::string(field) + " " +
                 std::string(problem));
}

bool Collider::CastRay(const WorldShape& shape, const Vector3& origin, const Vector3& direction,
                       float maxDistance, RaycastHit& hit) const {
    float distance;
    Vector3 normal;
    if (!RaycastShape(shape, origin, direction, maxDistance, distance, normal)) return false;
    // hit is written only on success, so a miss leaves the caller's value alone. With a unit
    // direction, distance is a world length.
    hit = {origin + direction * distance, normal, distance, const_cast<Collider*>(this)};
    return true;
}

}  // namespace bt
