#pragma once
// Camera flags shared across the game. LookAt starts false with every world.
#include "platform/core/Statics.h"

class CameraExtend {
public:
    CameraExtend() = delete;

    static bool LookAt() { return lookAt; }
    static void SetLookAt(bool value) {
        lookAt = value;
        // A statics reset drops its callbacks once run, so the next write arms it again.
        if (resetRegistered) return;
        resetRegistered = true;
        bt::Statics::OnReset([] {
            lookAt = false;
            resetRegistered = false;
        });
    }

private:
    static inline bool lookAt = false;
    static inline bool resetRegistered = false;
};
