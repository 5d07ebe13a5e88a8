#pragma once
// Turns an object about one of its own axes at a steady rate, or at a rate scaled by an
// animator's float parameter when one is named (a machine that spins only while it works).
#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace bt {

class GameObject;

class SpinAnimation : public Component {
public:
    Handle<GameObject> target;  // empty: this object
    Vector3 axis = Vector3::Right();  // in the target's own space
    float degreesPerSecond = 360.0f;
    // Empty: spin at degreesPerSecond; else at degreesPerSecond times this parameter.
    std::string parameter;
    Handle<Animator> animator;  // empty: the nearest Animator on this object or above

protected:
    void OnCreated() override;
    void OnAfterFrame() override;

private:
    float RateFactor() const;

    int parameterId = 0;
};

}  // namespace bt
