#pragma once
// A soft dark disc on the ground under its object: the cheap shadow that keeps the worker and the
// pieces standing on the level rather than floating over it. The ground is the plane y = 0; the
// disc fades out as its object rises and is gone from fadeHeight up, or below the ground. So a
// piece thrown up fades and returns as it lands, and pieces stacked on the worker's back cast none.
#include "platform/core/Component.h"

namespace bt {

class BlobShadow : public Component {
public:
    float radius = 0.5f;      // world units
    float opacity = 0.35f;    // darkness at the centre while its object stands on the ground, 0 to 1
    float fadeHeight = 1.0f;  // world units above the ground

    // The centre's darkness with the object where it is now: 0 when no disc is drawn.
    float Darkness() const;
};

}  // namespace bt
