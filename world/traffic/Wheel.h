#pragma once
// A wheel that swings to 90 degrees about x and back while its car plays, paused in place otherwise.
#include "platform/core/Component.h"
#include "platform/tween/Tween.h"

class Wheel : public bt::Component {
public:
    bt::TweenHandle tween;

    // Resumes (true) or pauses (false) the swing where it is.
    void Rotate(bool play);

protected:
    void OnCreated() override;
};
