#pragma once
// A box around center, turned and scaled with its object.
#include "platform/physics/Collider.h"

namespace bt {

class BoxCollider : public Collider {
public:
    Vector3 size = Vector3::One();  // local units, full lengths of the sides

    WorldShape Shape() const override;
    ShapeKey Key() const override { return {center, size, 0}; }

protected:
    void CheckFields() const override;
};

}  // namespace bt
