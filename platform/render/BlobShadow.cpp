/*
 * Works out how dark a blob shadow is from its object's height, falling linearly from the clamped
 * opacity to zero.
 */
#include "platform/render/BlobShadow.h"

#include "platform/core/Transform.h"
#include "platform/math/Math.h"

namespace bt {

float BlobShadow::Darkness() const {
    const float height = GetTransform().Position().y;
    // Passing the height test implies fadeHeight is above 0, so the division below is sound; a NaN
    // radius or height returns 0.
    if (!(radius > 0.0f) || !(height >= 0.0f && height < fadeHeight)) return 0.0f;
    return Math::Clamp01(opacity) * (1.0f - height / fadeHeight);
}

}  // namespace bt
