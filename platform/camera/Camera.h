#pragma once
// A view into the scene. The projection fields live here; the render facility draws through them
// and the screen conversions of the camera facility read them.
#include "platform/core/Component.h"

namespace bt {

class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view's height in world units
    // Cameras draw in ascending depth; the UI camera draws last.
    float depth = 0.0f;
};

}  // namespace bt
