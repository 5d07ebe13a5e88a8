#pragma once
// Paints a disc around its object's position into every active paint surface within reach, once a
// frame, while its object is active and it is enabled.
#include "platform/core/Component.h"

namespace bt {

class PaintBrush : public Component {
public:
    float radius = 0.5f;  // world units, in the surface's plane
    float reach = 0.5f;   // world units: how far above or below a surface's plane it still paints

protected:
    void OnEnabled() override;
    void OnDisabled() override;
};

}  // namespace bt
