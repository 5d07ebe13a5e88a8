#pragma once
// Keeps its object at the offset from a target it had on its first frame, easing after the target
// on the update dispatcher's calls of `mode`.
#include "framework/IUpdate.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/math/Vector3.h"

class CameraFollow : public bt::Component, public IUpdate {
public:
    UpdateMode mode = UpdateMode::LateUpdate;
    bt::Handle<bt::GameObject> target;
    // Share of the way closed per second; 1 / dt or more snaps.
    float lerpSpeed = 5.0f;
    // Own position minus the target's, taken on the first frame.
    bt::Vector3 offset;
    bool follow = true;

    void GameUpdate() override;

protected:
    void OnFirstFrame() override;
};
