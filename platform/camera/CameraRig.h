#pragma once
// Sits on the main camera. The camera's transform is the follow view (what the camera followers
// move); the rig's ViewPose is what is drawn and projected: the active virtual camera with the
// highest priority, or the follow view when none is active, reached through an eased blend of
// blendTime seconds of game time. A switch during a blend starts the next blend from wherever the
// view stands at that moment, so the view never jumps.
#include "platform/camera/CameraPose.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/tween/Ease.h"

namespace bt {

class VirtualCameras;

class CameraRig : public Component {
public:
    float blendTime = 0.5f;  // seconds of game time; 0 or less cuts at once
    Ease blendEase = Ease::InOutSine;

    CameraPose ViewPose() const;
    // The virtual camera shown or being blended to; nullptr for the follow view.
    VirtualCamera* Target() const { return target.Get(); }
    bool IsBlending() const { return blending; }

protected:
    // After every frame hook, so followers and virtual cameras moved this frame are seen.
    void OnEnabled() override;
    void OnAfterFrame() override;

private:
    CameraPose TargetPose() const;

    const VirtualCameras* cameras = nullptr;  // the world's, kept from the first enable on
    Handle<VirtualCamera> target;
    CameraPose blendFrom;
    // The view at the end of the last frame: where a blend starts if its target was destroyed.
    CameraPose lastView;
    float elapsed = 0.0f;
    bool blending = false;
};

}  // namespace bt
