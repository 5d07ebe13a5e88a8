#pragma once
// The panels' world as the game boots it: the framework's dispatcher, then the game manager, which
// builds every panel through the UI registry; an event system, scripted input and a haptics recorder.
#include "framework/Manager/GameManager.h"
#include "framework/Manager/LevelManager.h"
#include "framework/Manager/MoneyManager.h"
#include "framework/UpdateManager.h"
#include "platform/haptics/Haptics.h"
#include "platform/haptics/HapticsRecorder.h"
#include "platform/ui/EventSystem.h"
#include "tests/platform/ui/CanvasTestWorld.h"
#include "tests/ui/panels/PanelWorld.h"
#include "ui/framework/UIManager.h"

class PlayWorld : public PanelWorld {
protected:
    void SetUp() override {
        PanelWorld::SetUp();
        bt::Haptics::SetDevice(&pulses);
        engine.AddInputSource(script);
    }

    void Boot() {
        MakeUiRoot();
        world.CreateObject("EventSystem").AddComponent<bt::EventSystem>();
        UpdateManager::Instance();
        game = ZOLVEK::Manager::GameManager::Instance();
        RunFrames(1);
    }
    template <typename T>
    static T* Panel() {
        return ZOLVEK::Manager::UIManager::Instance()->Get<T>();
    }
    static bool Shown(const ZOLVEK::UIFramework::UIComponent* panel) {
        return panel && panel->sceneObject && panel->sceneObject->ActiveSelf();
    }
    static ZOLVEK::Manager::MoneyManager& Money() { return *ZOLVEK::Manager::MoneyManager::Instance(); }
    static ZOLVEK::Manager::LevelManager& Levels() { return *ZOLVEK::Manager::LevelManager::Instance(); }

    // Down and up again within one frame, at screen pixels.
    void Tap(bt::Vector2 at) {
        script.Next([at](bt::Input& input) {
            input.PointerPress(at);
            input.PointerRelease();
        });
        RunFrames(1);
    }

    InputScript script;
    ZOLVEK::Manager::GameManager* game = nullptr;
    bt::HapticsRecorder pulses;
};
