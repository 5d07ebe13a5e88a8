#pragma once
// A 2D collision shape in its object's x-y plane: a polygon outline with a bounciness and a friction.
// Contacts use the outline's convex hull. Without a Rigidbody2D on its object it is static ground.
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vector2.h"

namespace bt {

class Rigidbody2D;

class PolygonCollider2D : public Component {
public:
    // Local x-y points, in order round the outline.
    std::vector<Vector2> points;
    float bounciness = 0.0f;  // 0 stops dead, 1 bounces back at full speed
    float friction = 0.4f;    // share of the push-out speed taken from sliding

    // The hull of the outline in world x-y, into `out` (its capacity is kept).
    void WorldHull(std::vector<Vector2>& out);
    // Enabled colliders on active objects, in the order they were enabled.
    static const std::vector<PolygonCollider2D*>& Live();

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroying() override;

private:
    void Leave();
    std::vector<Vector2> localHull;
    std::size_t hullOf = 0;  // the point count localHull was made for
};

}  // namespace bt
