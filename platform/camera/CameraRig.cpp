/*
 * Picks the virtual camera to show after each frame and eases the view towards it. TargetPose is
 * read afresh on every call, so a blend follows a target that is still moving. OnAfterFrame alone
 * switches targets and advances the blend.
 */
#include "platform/camera/CameraRig.h"

#include "platform/camera/VirtualCamera.h"
#include "platform/camera/VirtualCameras.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace bt {

CameraPose CameraRig::TargetPose() const {
    if (const VirtualCamera* camera = target.Get()) return camera->Pose();
    const Transform& own = GetTransform();
    return {own.Position(), own.Rotation()};
}

CameraPose CameraRig::ViewPose() const {
    const CameraPose to = TargetPose();
    if (!blending) return to;
    return CameraPose::Blend(blendFrom, to, ApplyEase(blendEase, elapsed / blendTime));
}

void CameraRig::OnEnabled() { cameras = GetGameObject().GetWorld().GetSystem<VirtualCameras>(); }

void CameraRig::OnAfterFrame() {
    World& world = GetGameObject().GetWorld();
    VirtualCamera* chosen = cameras ? cameras->Highest() : nullptr;
    if (Handle<VirtualCamera>(chosen).Id() != target.Id()) {
        // A target that was set but no longer resolves was destroyed: its view is gone with it.
        blendFrom = (target.IsSet() && !target) ? lastView : ViewPose();
        // Replaced only after blendFrom is taken, because ViewPose reads the old target, elapsed
        // and blending.
        target = chosen;
        elapsed = 0.0f;
        blending = blendTime > 0.0f;
    } else if (blending) {
        // Time is added from the frame after the switch, so a blend starts at zero elapsed.
        elapsed += world.GetClock().DeltaTime();
        blending = elapsed < blendTime;
    }
    lastView = ViewPose();
}

}  // namespace bt
