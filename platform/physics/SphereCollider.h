#pragma once
// A ball around center. Under a scale that differs per axis it takes the largest, so it stays round.
#include "platform/physics/Collider.h"

namespace bt {

class SphereCollider : public Collider {
public:
    float radius = 0.5f;  // local units

    WorldShape Shape() const override;
    ShapeKey Key() const override { return {center, {radius, 0, 0}, 0}; }

protected:
    void CheckFields() const override;
};

}  // namespace bt
