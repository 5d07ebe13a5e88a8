/*
 * Turns the camera's fields and pose into matrices, screen conversions and picking rays. The
 * matrices and conversions all start from ViewPose, so a rig's blend moves what is drawn and what
 * is picked together. The conversions scale by HalfExtent, which must describe the same view
 * volume as ProjectionMatrix. Nothing is cached: pose, fields and screen size are read again on
 * each call.
 */
#include "platform/camera/Camera.h"

#include <cmath>

#include "platform/camera/CameraRig.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace bt {

Camera* Camera::Main() {
    World* world = World::Current();
    GameObject* holder = world ? world->FindWithTag(MainCameraTag) : nullptr;
    return holder ? holder->GetComponent<Camera>() : nullptr;
}

CameraPose Camera::ViewPose() const {
    // A disabled rig is skipped, which leaves the object's own transform as the view.
    const CameraRig* rig = GetGameObject().GetComponent<CameraRig>();
    if (rig && rig->Enabled()) return rig->ViewPose();
    const Transform& t = GetTransform();
    return {t.Position(), t.Rotation()};
}

Matrix4x4 Camera::ViewMatrix() const {
    const CameraPose pose = ViewPose();
    // Unit scale keeps the object's own scale out of the view.
    return Matrix4x4::TRS(pose.position, pose.rotation, Vector3::One()).Inverse();
}

Matrix4x4 Camera::ProjectionMatrix() const {
    if (!orthographic) return Matrix4x4::Perspective(fieldOfView, Aspect(), nearClipPlane, farClipPlane);
    const Vector2 half = HalfExtent();
    return Matrix4x4::Orthographic(-half.x, half.x, -half.y, half.y, nearClipPlane, farClipPlane);
}

Vector2 Camera::ScreenSize() const {
    const Screen& screen = GetGameObject().GetWorld().GetScreen();
    return {static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
}

float Camera::Aspect() const {
    const Vector2 size = ScreenSize();
    return size.x / size.y;
}

Vector2 Camera::HalfExtent() const {
    // With a 60 degree field of view the perspective half height is tan(30°), about 0.577 at one
    // unit in front.
    const float halfHeight =
        orthographic ? orthographicSize : std::tan(fieldOfView * Math::Deg2Rad * 0.5f);
    return {halfHeight * Aspect(), halfHeight};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const CameraPose pose = ViewPose();
    const Vector3 view = Quaternion::Inverse(pose.rotation) * (world - pose.position);
    const Vector2 half = HalfExtent();
    // Perspective widens the view with distance, so the half extent is multiplied by view.z;
    // orthographic keeps one size at every depth.
    const float scale = orthographic ? 1.0f : view.z;
    const Vector2 size = ScreenSize();
    if (scale == 0.0f) return {size.x * 0.5f, size.y * 0.5f, view.z};
    const float ndcX = view.x / (scale * half.x);
    const float ndcY = view.y / (scale * half.y);
    return {(ndcX + 1.0f) * 0.5f * size.x, (ndcY + 1.0f) * 0.5f * size.y, view.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    const CameraPose pose = ViewPose();
    const Vector2 size = ScreenSize();
    const Vector2 half = HalfExtent();
    const float scale = orthographic ? 1.0f : screen.z;
    // Undoes WorldToScreenPoint step by step: on an 800 pixel wide screen x = 600 becomes 0.5,
    // half way from the centre to the right edge. In perspective a z of 0 gives the camera's
    // position for any x and y.
    const Vector3 view{(screen.x / size.x * 2.0f - 1.0f) * half.x * scale,
                       (screen.y / size.y * 2.0f - 1.0f) * half.y * scale, screen.z};
    return pose.position + pose.rotation * view;
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    const Vector3 onNear = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
    // Orthographic rays all run parallel to the view; perspective rays fan out from the camera's
    // position, which needs a nearClipPlane other than 0 to give a direction.
    const Vector3 direction = orthographic ? ViewPose().rotation * Vector3::Forward()
                                           : onNear - ViewPose().position;
    return Ray(onNear, direction);
}

}  // namespace bt
