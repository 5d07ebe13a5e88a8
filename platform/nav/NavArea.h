#pragma once
// Marks a box of the level, seen from above, as walkable ground, road or an obstacle for the
// navigation graph's next scan. The box turns and scales with its object.
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"
#include "platform/nav/NavGrid.h"

namespace bt {

class NavArea : public Component {
public:
    NavAreaKind kind = NavAreaKind::Walkable;
    Vector3 center;                // local units
    Vector3 size = Vector3::One(); // local units, full lengths; y is ignored

    // The corners of the box's footprint, in world units (y = 0).
    void Corners(Vector3 (&out)[4]) const;
    // Whether a world point lies inside the footprint.
    bool Covers(Vector3 point) const;
};

}  // namespace bt
