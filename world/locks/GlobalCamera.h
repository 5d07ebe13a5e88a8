#pragma once
// The overview of the level, a virtual camera shown for 4 s on the GlobalCamera debug key; hidden
// otherwise.
#include "platform/core/Component.h"

class GlobalCamera : public bt::Component {
public:
    // Shows the overview for `time` framework seconds (0.02 a frame: 4 is 201 frames).
    void ShortTimeShowCamera(float time);

protected:
    void OnFirstFrame() override;
};
