#pragma once
// Base of the shapes that take part in physics: solids that rigid bodies bump into, and triggers
// that report what overlaps them. A collider registers with its world's physics while it is enabled
// on an active object; it moves with the nearest enabled rigid body on its object or above it, and
// is static without one.
#include <cstdint>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/math/Bounds.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector3.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Shape.h"

namespace bt {

class Rigidbody;

// What a collider's shape is made of besides its transform: the same key on an unmoved transform
// gives the same shape.
struct ShapeKey {
    Vector3 center;
    Vector3 size;            // the fields that size the shape, in the collider's own order
    std::uint32_t form = 0;  // a direction, or how many times a mesh changed
    friend bool operator==(const ShapeKey&, const ShapeKey&) = default;
};

class Collider : public Component {
public:
    // Reports overlaps through the trigger hooks and pushes nothing.
    bool isTrigger = false;
    // Middle of the shape in the object's local space.
    Vector3 center;

    // The axis-aligned world box around the collider as it stands now.
    Bounds GetBounds() const { return Shape().GetBounds(); }
    // Casts against this collider alone, whatever its layer, trigger flag or enabled state.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;
    // nullptr for a static collider, and while the collider is not registered.
    Rigidbody* AttachedRigidbody() const { return body; }

    // The solid in world space as the transform places it now.
    virtual WorldShape Shape() const = 0;
    virtual ShapeKey Key() const = 0;

protected:
    void OnEnabled() final;
    void OnDisabled() final;

    // Logs fields that make no sense (the shape then uses their lengths); runs at each enable.
    virtual void CheckFields() const {}
    void ReportField(std::string_view type, std::string_view field, std::string_view problem) const;
    // Against shape (this collider's Shape()); direction is unit length.
    virtual bool CastRay(const WorldShape& shape, const Vector3& origin, const Vector3& direction,
                         float maxDistance, RaycastHit& hit) const;
    // Whether rigid bodies bump into it (triggers aside, which never push).
    virtual bool BlocksBodies() const { return true; }

private:
    friend class PhysicsSystem;
    friend class TriggerTracker;

    Rigidbody* body = nullptr;
    std::uint32_t serial = 0;      // set while registered; a new one at every registration
    std::uint32_t proxyIndex = 0;  // its place in the broad phase since the last sync
    std::uint32_t restingTriggerPairs = 0;  // its trigger contacts set apart while nothing changes
};

}  // namespace bt
