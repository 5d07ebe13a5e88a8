/*
 * Keeps the list of enabled colliders and turns each outline into a world hull. The hull is cached
 * in local space and transformed on each call, so moving the object does not rebuild it.
 */
#include "platform/physics2d/PolygonCollider2D.h"

#include <algorithm>

#include "platform/core/Statics.h"
#include "platform/core/Transform.h"
#include "platform/physics2d/Polygon2D.h"

namespace bt {
namespace {

WorldScoped<std::vector<PolygonCollider2D*>> liveColliders2D;

}  // namespace

const std::vector<PolygonCollider2D*>& PolygonCollider2D::Live() { return liveColliders2D.Get(); }

void PolygonCollider2D::OnEnabled() { liveColliders2D.Get().push_back(this); }

void PolygonCollider2D::OnDisabled() { Leave(); }

void PolygonCollider2D::OnDestroying() { Leave(); }

// Disabling and destroying may both come here; erasing an absent entry does nothing, and the
// others keep their order.
void PolygonCollider2D::Leave() { std::erase(liveColliders2D.Get(), this); }

void PolygonCollider2D::WorldHull(std::vector<Vector2>& out) {
    // Made again only when the outline changed its length: pieces set their points once.
    if (hullOf != points.size() || localHull.empty()) {
        localHull = ConvexHull(points);
        hullOf = points.size();
    }
    out.clear();
    const Transform& transform = GetTransform();
    for (Vector2 p : localHull) {
        const Vector3 world = transform.TransformPoint(Vector3{p.x, p.y, 0.0f});
        // Depth is dropped here, so a tilted object gives its outline flattened onto x-y.
        out.push_back({world.x, world.y});
    }
}

}  // namespace bt
