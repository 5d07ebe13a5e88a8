#pragma once
// A model made of one simple solid, until meshes arrive: its shape and colour. The object's
// transform places, turns and sizes it (a unit shape scaled by the transform); the renderer draws it.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace bt {

// Unit shapes: a cube of side 1, a sphere of diameter 1, a cylinder and a capsule 1 across and
// 1 high, both standing along local y.
enum class PrimitiveShape : std::uint8_t { Cube, Sphere, Cylinder, Capsule };

class Primitive : public Component {
public:
    PrimitiveShape shape = PrimitiveShape::Cube;
    Color color = Color::White();

    // Extent in world units along each of the object's axes.
    Vector3 Size() const;
};

}  // namespace bt
