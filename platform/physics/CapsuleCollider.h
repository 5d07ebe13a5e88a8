#pragma once
// A pill around center: a cylinder with a half ball at each end, along one local axis. height is
// the whole length, caps included; a height below twice the radius leaves a ball.
#include <cstdint>

#include "platform/physics/Collider.h"

namespace bt {

enum class CapsuleDirection : std::uint8_t { X, Y, Z };

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;  // local units
    float height = 2.0f;  // local units
    CapsuleDirection direction = CapsuleDirection::Y;

    WorldShape Shape() const override;
    ShapeKey Key() const override { return {center, {radius, height, 0}, static_cast<std::uint32_t>(direction)}; }

protected:
    void CheckFields() const override;
};

}  // namespace bt
