/*
 * Registers PolygonCollider2D and Rigidbody2D with the global type registry, pairing each listed
 * member with a text name; working state such as the body's hull buffers gets no entry here.
 */
#include "platform/physics2d/Physics2DTypes.h"

#include "platform/assets/TypeRegistry.h"
#include "platform/physics2d/PolygonCollider2D.h"
#include "platform/physics2d/Rigidbody2D.h"

void RegisterPhysics2DTypes() {
    using namespace bt;
    TypeRegistry& types = TypeRegistry::Global();
    types.Add<PolygonCollider2D>()
        .Field("points", &PolygonCollider2D::points)
        .Field("bounciness", &PolygonCollider2D::bounciness)
        .Field("friction", &PolygonCollider2D::friction);
    types.Add<Rigidbody2D>()
        .Field("velocity", &Rigidbody2D::velocity)
        .Field("gravityScale", &Rigidbody2D::gravityScale)
        .Field("isKinematic", &Rigidbody2D::isKinematic);
}
