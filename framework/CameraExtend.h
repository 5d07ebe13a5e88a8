#pragma once
// Camera flags shared across the game, and the follow component on the main camera. LookAt starts
// false with every world.
#include "platform/camera/Camera.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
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

    // The Follow on the engine's main camera (the game's CameraFollow, which lives above the
    // framework and so is named by the caller), remembered once found and looked up again once gone.
    template <typename Follow>
    static Follow* MainCamera() {
        if (auto* remembered = dynamic_cast<Follow*>(mainCamera.Get())) return remembered;
        bt::Camera* camera = bt::Camera::Main();
        Follow* found = camera ? camera->GetGameObject().template GetComponent<Follow>() : nullptr;
        mainCamera = found;
        return found;
    }

private:
    static inline bt::Handle<bt::Component> mainCamera;
    static inline bool lookAt = false;
    static inline bool resetRegistered = false;
};
