#pragma once
// A 2D rigid body in world x-y: gravity along -y, and contacts with the static 2D shapes (colliders
// on objects without a body), pushed out along the shallowest axis. The speed into the contact comes
// back times the larger bounciness; friction (the two frictions' geometric mean) takes from the
// sliding speed in proportion to that push. Bodies do not turn, nor meet each other.
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vector2.h"

namespace bt {

class Rigidbody2D : public Component {
public:
    static constexpr float Gravity = -9.81f;  // units per second squared, along y

    Vector2 velocity;
    float gravityScale = 1.0f;
    bool isKinematic = false;  // moved by its velocity only: no gravity, no contacts

    // One fixed step of `dt` seconds: gravity, the move, then the contacts.
    void Step(float dt);

protected:
    void OnPhysicsStep() override;

private:
    std::vector<Vector2> ownHull;
    std::vector<Vector2> otherHull;
};

}  // namespace bt
