#pragma once
// What a ray cast found, and whether it looks at triggers.
#include <cstdint>

#include "platform/math/Vector3.h"

namespace bt {

class Collider;

// Triggers are volumes rather than surfaces, so casts pass through them unless asked otherwise.
enum class TriggerHits : std::uint8_t { Ignore, Collide };

struct RaycastHit {
    Vector3 point;
    Vector3 normal;                // unit length, facing back along the ray
    float distance = 0.0f;         // from the ray's origin to point
    Collider* collider = nullptr;  // the collider as it was at the cast; hold a Handle to keep it
};

}  // namespace bt
