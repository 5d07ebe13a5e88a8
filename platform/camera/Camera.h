#pragma once
// A view into the scene. The projection fields live here; the render facility draws through them
// and the screen conversions below read them. Screen points are pixels with y growing upward, on
// the world's screen size.
#include <string_view>

#include "platform/camera/CameraPose.h"
#include "platform/core/Component.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector2.h"

namespace bt {

class Camera : public Component {
public:
    static constexpr std::string_view MainCameraTag = "MainCamera";

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view's height in world units
    // Cameras draw in ascending depth; the UI camera draws last.
    float depth = 0.0f;

    // The camera of the active object tagged "MainCamera" in the current world, looked up on
    // every call so a replaced main camera is never missed; nullptr when there is none.
    static Camera* Main();

    // The view drawn: the blend of an enabled CameraRig on the object, else the transform.
    CameraPose ViewPose() const;
    Matrix4x4 ViewMatrix() const;
    Matrix4x4 ProjectionMatrix() const;
    float Aspect() const;

    // x, y in screen pixels; z is the distance in front of the camera along its view direction
    // (negative behind it, where x and y come out mirrored). A point on the camera's own plane has
    // no screen position and comes out at the screen's centre.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // The inverse: screen pixels plus a distance in front of the camera.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    // Starts on the near plane and runs through everything drawn at that screen point.
    Ray ScreenPointToRay(Vector2 screen) const;

private:
    // Half the view's size at one unit in front (perspective) or in total (orthographic).
    Vector2 HalfExtent() const;
    Vector2 ScreenSize() const;
};

}  // namespace bt
