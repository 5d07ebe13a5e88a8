/*
 * Moves a body by its velocity, then pushes it out of each ground collider it overlaps and bounces
 * it. Colliders on objects with a Rigidbody2D are passed over, so bodies do not meet each other.
 */
#include "platform/physics2d/Rigidbody2D.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics2d/Polygon2D.h"
#include "platform/physics2d/PolygonCollider2D.h"

namespace bt {

void Rigidbody2D::OnPhysicsStep() { Step(World::Current()->GetClock().DeltaTime()); }

void Rigidbody2D::Step(float dt) {
    if (!isKinematic) velocity.y += Gravity * gravityScale * dt;
    Transform& transform = GetTransform();
    transform.Translate(Vector3{velocity.x * dt, velocity.y * dt, 0.0f});
    if (isKinematic) return;
    PolygonCollider2D* own = GetGameObject().GetComponent<PolygonCollider2D>();
    if (!own || !own->IsActiveAndEnabled()) return;
    for (PolygonCollider2D* other : PolygonCollider2D::Live()) {
        if (other == own || other->GetGameObject().GetComponent<Rigidbody2D>()) continue;
        // Made again for each collider, because an earlier contact may have moved the body.
        own->WorldHull(ownHull);
        other->WorldHull(otherHull);
        const std::optional<Contact2D> contact = Collide(otherHull, ownHull);
        if (!contact) continue;
        const Vector2 n = contact->normal;  // from the ground toward this body
        transform.Translate(Vector3{n.x * contact->depth, n.y * contact->depth, 0.0f});
        const float into = velocity.x * n.x + velocity.y * n.y;
        // Already moving away: the body is pushed out but keeps its velocity.
        if (into >= 0.0f) continue;
        const float bounce = std::max(own->bounciness, other->bounciness);
        const float friction = std::sqrt(std::max(0.0f, own->friction * other->friction));
        Vector2 sliding = velocity - n * into;
        const float slide = std::sqrt(sliding.x * sliding.x + sliding.y * sliding.y);
        // With velocity (3, -4), normal (0, 1), bounce 0.5 and friction 0.25, sliding loses 0.25 *
        // 1.5 * 4 = 1.5 of 3, so kept is 0.5 and the velocity becomes (1.5, 2). The clamp keeps
        // friction from reversing the slide.
        const float kept = slide > 0.0f ? std::max(0.0f, slide - friction * (1.0f + bounce) * -into) / slide : 0.0f;
        velocity = sliding * kept - n * (into * bounce);
    }
}

}  // namespace bt
