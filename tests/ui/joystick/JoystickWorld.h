#pragma once
// A test world on a portrait phone screen with the game's "[UI]" canvas (1080 units wide), an event
// system, the game's panels built by the registry, the game's assets and a scripted pointer.
#include <vector>

#include "framework/FrameworkTypes.h"
#include "platform/PlatformTypes.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectLayout.h"
#include "tests/fixtures/TestWorld.h"
#include "tests/platform/ui/CanvasTestWorld.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UiFrameworkTypes.h"
#include "ui/joystick/JoyStickPanel.h"
#include "ui/joystick/JoystickTypes.h"
#include "ui/panels/PanelTypes.h"

// Clear of every control of the game's panels (below the road-name form); on a 1080-wide screen a
// pixel is a canvas unit.
constexpr bt::Vector2 kOpenGround{540, 700};

class JoystickWorld : public TestWorld {
protected:
    void SetUp() override {
        RegisterPlatformTypes();
        RegisterFrameworkTypes();
        RegisterUiFrameworkTypes();
        RegisterPanelTypes();
        RegisterJoystickTypes();
        bt::AssetDatabase::SetCurrent(&assets);
        engine.AddInputSource(script);
    }
    void TearDown() override { bt::AssetDatabase::SetCurrent(nullptr); }

    void MakeUiRoot(int screenWidth = 1080, int screenHeight = 1920) {
        world.GetScreen().SetSize(screenWidth, screenHeight);
        uiRoot = &world.CreateObject("[UI]");
        uiRoot->AddComponent<bt::RectLayout>();
        auto& scaler = uiRoot->AddComponent<bt::CanvasScaler>();
        scaler.referenceResolution = {1080, 1920};
        uiRoot->AddComponent<bt::Canvas>();
    }

    // The game's screen: panels and the joystick on the "[UI]" canvas; every callback is recorded.
    void Boot(int screenWidth = 1080, int screenHeight = 1920, bool withEventSystem = true) {
        MakeUiRoot(screenWidth, screenHeight);
        if (withEventSystem) world.CreateObject("EventSystem").AddComponent<bt::EventSystem>();
        ZOLVEK::Manager::UIManager::Instance()->Initialize();
        joystick = JoyStickPanel::GetJoyStickPanel(true, &uiRoot->GetTransform());
        ASSERT_NE(joystick, nullptr);
        joystick->OnJoyStickInput([this](bt::Vector2 offset) { offsets.push_back(offset); });
        RunFrames(1);
    }

    // One frame each, in screen pixels.
    void Press(bt::Vector2 at) {
        script.Next([at](bt::Input& input) { input.PointerPress(at); });
        RunFrames(1);
    }
    void MoveTo(bt::Vector2 at) {
        script.Next([at](bt::Input& input) { input.PointerMove(at); });
        RunFrames(1);
    }
    void Release() {
        script.Next([](bt::Input& input) { input.PointerRelease(); });
        RunFrames(1);
    }
    void Tap(bt::Vector2 at) {
        script.Next([at](bt::Input& input) {
            input.PointerPress(at);
            input.PointerRelease();
        });
        RunFrames(1);
    }

    bt::GameObject& Back() const { return joystick->GetGameObject().GetTransform().Find("JoyStickBack")->Owner(); }
    bt::GameObject& Clone() const { return joystick->GetGameObject().GetTransform().Find("StickClone")->Owner(); }
    bt::RectLayout& Stick() const {
        return *joystick->GetGameObject().GetTransform().Find("JoyStickBack/Stick")->Owner().GetComponent<bt::RectLayout>();
    }
    bool Drawn() const { return Back().ActiveSelf() && Clone().ActiveSelf(); }

    bt::AssetDatabase assets{BLACKTOP_SOURCE_DIR "/assets", BLACKTOP_PICTURES_DIR};
    InputScript script;
    bt::GameObject* uiRoot = nullptr;
    JoyStickPanel* joystick = nullptr;
    std::vector<bt::Vector2> offsets;
};
