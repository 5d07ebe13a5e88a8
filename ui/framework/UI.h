#pragma once
// The UI root and what hangs on it, set once the registry is made.
#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectLayout.h"

namespace ZOLVEK::UIFramework {

class UI {
public:
    UI() = delete;

    static void Initialize(bt::GameObject* root);

    static bt::GameObject* Root();
    static bt::Canvas* ScreenCanvas();
    static bt::RectLayout* Rect();
    // The camera at "[UI]/UICamera", looked up on first use and then kept.
    static bt::Camera* UICamera();
};

}  // namespace ZOLVEK::UIFramework
