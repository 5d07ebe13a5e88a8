/*
 * Enters the physics components in the global TypeRegistry, pairing each field's text name with a
 * pointer to the member. One call of RegisterPhysicsTypes does it all: the names of the capsule
 * directions go in first, then Collider, then the four shapes that name it as their base, and
 * Rigidbody last.
 */
#include "platform/physics/PhysicsTypes.h"

#include "platform/assets/EnumInfo.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

void RegisterPhysicsTypes() {
    using namespace bt;
    EnumInfo<CapsuleDirection>::Register(
        "CapsuleDirection",
        {{"X", CapsuleDirection::X}, {"Y", CapsuleDirection::Y}, {"Z", CapsuleDirection::Z}});

    TypeRegistry& types = TypeRegistry::Global();
    types.Add<Collider>().Field("isTrigger", &Collider::isTrigger).Field("center", &Collider::center);
    types.Add<BoxCollider>().Base<Collider>().Field("size", &BoxCollider::size);
    types.Add<SphereCollider>().Base<Collider>().Field("radius", &SphereCollider::radius);
    types.Add<CapsuleCollider>()
        .Base<Collider>()
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
    types.Add<MeshCollider>().Base<Collider>().Field("mesh", &MeshCollider::mesh);
    // Only the settings are listed; velocity and the sleep state are private values of the running
    // simulation and stay out.
    types.Add<Rigidbody>()
        .Field("mass", &Rigidbody::mass)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("drag", &Rigidbody::drag)
        .Field("bounciness", &Rigidbody::bounciness)
        .Field("friction", &Rigidbody::friction);
}
