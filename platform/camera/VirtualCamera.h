#pragma once
// A view the main camera's rig blends to while this object is active. Without a follow target it
// holds its own transform's view; with one it keeps followOffset from it, and with a look-at
// target it turns to face that.
#include "platform/camera/CameraPose.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace bt {

class GameObject;

class VirtualCamera : public Component {
public:
    // The highest active priority is shown; among equals, the one activated last.
    int priority = 10;
    Handle<GameObject> follow;
    Vector3 followOffset;  // world units from follow's position
    Handle<GameObject> lookAt;

    CameraPose Pose() const;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
};

}  // namespace bt
