#pragma once
// The physics queries and settings of the running world: ray casts and the layer collision table.
// Without a world they log and find nothing.
#include <cstdint>
#include <limits>

#include "platform/math/Vector3.h"
#include "platform/physics/RaycastHit.h"

namespace bt {

class Physics {
public:
    static constexpr std::uint32_t AllLayers = ~0u;
    static constexpr float Unlimited = std::numeric_limits<float>::infinity();

    // The nearest collider along the ray within maxDistance whose layer bit is in layerMask (bit n
    // for layer n). A ray that starts inside a box, sphere or capsule does not hit it. On equal
    // distances the collider enabled first wins.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = Unlimited, std::uint32_t layerMask = AllLayers,
                        TriggerHits triggerHits = TriggerHits::Ignore);

    // Colliders on layers a and b stop (or start again) touching and triggering each other.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
};

}  // namespace bt
