/*
 * Takes the size from the transform's scale, storing none itself.
 */
#include "platform/geometry/Primitive.h"

#include "platform/core/Transform.h"

namespace bt {

Vector3 Primitive::Size() const { return GetTransform().LossyScale(); }

}  // namespace bt
