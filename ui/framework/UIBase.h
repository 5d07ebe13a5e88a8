#pragma once
// The calls a panel may answer; all empty here. `Awake` is the framework's own set-up call.
namespace ZOLVEK::UIFramework {

class UIBase {
public:
    virtual ~UIBase() = default;

    virtual void Awake() {}
    virtual void OnEnter() {}
    // Declared for panels; nothing in the game calls these two.
    virtual void OnResume() {}
    virtual void OnPause() {}
    virtual void OnExit() {}
};

}  // namespace ZOLVEK::UIFramework
