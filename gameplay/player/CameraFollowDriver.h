#pragma once
// Moves a camera after a target at a fixed offset, in the frame, physics step or late call that
// `followMode` names.
#include "gameplay/player/CameraFollowMode.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/math/Vector3.h"

class CameraFollowDriver : public bt::Component {
public:
    CameraFollowMode followMode = CameraFollowMode::LateUpdate;
    // The object moved; its own when left empty.
    bt::Handle<bt::GameObject> cameraTrans;
    bt::Handle<bt::GameObject> followTarget;
    bt::Vector3 followOffset;
    // Share of the way closed per second; 1 / dt or more snaps.
    float followSpeed = 5.0f;

    // Takes the offset the camera has now; for setting a level up by hand.
    void GetFollowOffset();
    void FollowTarget();

protected:
    void OnCreated() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    void OnAfterFrame() override;
};
