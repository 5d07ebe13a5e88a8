#pragma once
// A short swell of an object's scale each time an animator trigger is set (a crusher's "Break"):
// the scale rises by `punch` and falls back to its rest size over `duration`. A trigger set again
// mid-swell starts it over.
#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace bt {

class GameObject;

class PunchOnTrigger : public Component {
public:
    Handle<Animator> animator;  // empty: the nearest Animator on this object or above
    std::string trigger = "Break";
    Handle<GameObject> target;  // empty: this object
    Vector3 punch{0.2f, 0.2f, 0.2f};  // added to the rest scale at the height of the swell
    float duration = 0.3f;            // seconds of game time

    bool IsPlaying() const { return playing; }

protected:
    void OnCreated() override;
    void OnAfterFrame() override;

private:
    Transform& Target() const;

    Vector3 restScale = Vector3::One();
    int triggerId = 0;
    float elapsed = 0.0f;
    bool playing = false;
};

}  // namespace bt
