/*
 * Works out a virtual camera's pose on demand from its transform and optional targets, and lists
 * the camera with the world's VirtualCameras while it is enabled. Pose changes no transform.
 */
#include "platform/camera/VirtualCamera.h"

#include "platform/camera/VirtualCameras.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace bt {

CameraPose VirtualCamera::Pose() const {
    const Transform& own = GetTransform();
    CameraPose pose{own.Position(), own.Rotation()};
    if (GameObject* target = follow.Get()) pose.position = target->GetTransform().Position() + followOffset;
    // Facing is measured after follow has moved the position: with both targets on one object and
    // an offset of (0, 2, -5), it looks along (0, -2, 5).
    if (GameObject* target = lookAt.Get()) {
        const Vector3 towards = target->GetTransform().Position() - pose.position;
        // Standing on the target leaves no direction to face; keep the rotation it had.
        if (towards.SqrMagnitude() > Math::Epsilon * Math::Epsilon)
            pose.rotation = Quaternion::LookRotation(towards);
    }
    return pose;
}

void VirtualCamera::OnEnabled() {
    if (auto* system = GetGameObject().GetWorld().GetSystem<VirtualCameras>()) system->Add(*this);
}

void VirtualCamera::OnDisabled() {
    if (auto* cameras = GetGameObject().GetWorld().GetSystem<VirtualCameras>()) cameras->Remove(*this);
}

}  // namespace bt
