#pragma once
// A procedural walk: limbs swing about their local x axis, neighbours in opposite phase, with a
// stride and pace that follow an animator's float parameter (the movement strength). At strength
// 0 the limbs stand at their rest pose; the pace keeps growing with strength, the swing stops at
// full strength (1).
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/math/Quaternion.h"

namespace bt {

class GameObject;

class WalkAnimation : public Component {
public:
    Handle<Animator> animator;  // empty: the nearest Animator on this object or above
    std::string parameter = "Speed";
    std::vector<Handle<GameObject>> limbs;
    float swingAngle = 30.0f;     // degrees either side at full strength
    float stepsPerSecond = 2.0f;  // swing cycles per second at strength 1

    // Progress through the current swing cycle, in [0, 1).
    float Phase() const { return phase; }

protected:
    void OnCreated() override;
    // After the frame hooks, so the strength set this frame is the one shown.
    void OnAfterFrame() override;

private:
    std::vector<Quaternion> restRotations;  // one per limb, taken at creation
    int parameterId = 0;
    float phase = 0.0f;
};

}  // namespace bt
