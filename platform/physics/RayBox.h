#pragma once
// The slab test both trees walk rays with: inverse is 1 / direction per axis (infinite along axes
// the ray runs parallel to, which are handled apart so a ray on a box's face still meets it).
#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/math/Vector3.h"

namespace bt {

// Where the ray enters lo..hi (0 from inside), or a negative number when it misses it within reach.
inline float RayBoxEntry(const Vector3& origin, const Vector3& inverse, float reach, const Vector3& lo,
                         const Vector3& hi) {
    float enter = 0.0f;
    float leave = reach;
    for (int axis = 0; axis < 3; ++axis) {
        const float o = origin[axis];
        if (std::isinf(inverse[axis])) {
            if (o < lo[axis] || o > hi[axis]) return -1.0f;
            continue;
        }
        float t0 = (lo[axis] - o) * inverse[axis];
        float t1 = (hi[axis] - o) * inverse[axis];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return -1.0f;
    }
    return enter;
}

}  // namespace bt
