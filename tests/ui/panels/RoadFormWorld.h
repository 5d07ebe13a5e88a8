#pragma once
// The panels' world with what the road-name form reaches: the framework's timers, the debug keys,
// a stand-in joystick on the link (off while the worker is frozen), a worker and a road.
#include <string>

#include "framework/JoyStickLink.h"
#include "framework/Manager/SpecialActionManager.h"
#include "framework/UpdateManager.h"
#include "gameplay/player/Player.h"
#include "platform/physics/BoxCollider.h"
#include "platform/text/WorldTextLabel.h"
#include "tests/ui/panels/PanelWorld.h"
#include "ui/framework/UIManager.h"
#include "ui/panels/MainPanel.h"
#include "world/roads/Road.h"

class RoadFormWorld : public PanelWorld {
protected:
    // Frames from the form's opening until it stands: a second's wait, then 0.3 s of growth.
    static constexpr int FramesToStand = 90;

    void Boot() {
        MakeUiRoot();
        UpdateManager::Instance();
        ZOLVEK::Manager::SpecialActionManager::Instance();
        stick = &world.CreateObject("JoyStick");
        JoyStickLink::Current().Attach(*stick);
        world.CreateObject("Worker").AddComponent<Player>();
        ZOLVEK::Manager::UIManager::Instance()->Initialize();
        main = ZOLVEK::Manager::UIManager::Instance()->Get<ZOLVEK::UIFramework::MainPanel>();
        ASSERT_NE(main, nullptr);
    }
    // A road object with a trigger and a name label; it starts on the next frame.
    Road& MakeRoad(const std::string& name) {
        bt::GameObject& object = world.CreateObject(name);
        object.AddComponent<bt::BoxCollider>().isTrigger = true;
        Road& road = object.AddComponent<Road>();
        road.nameLabel =
            &world.CreateObject("NameLabel", &object.GetTransform()).AddComponent<bt::WorldTextLabel>();
        return road;
    }

    float FormScale() const { return main->RoadNamespace->GetTransform().LocalScale().x; }
    bool WorkerMoves() const { return stick->ActiveSelf(); }
    static bool KeysTypeText() { return ZOLVEK::Manager::SpecialActionManager::Existing()->keyBoardUse; }

    ZOLVEK::UIFramework::MainPanel* main = nullptr;
    bt::GameObject* stick = nullptr;
};
