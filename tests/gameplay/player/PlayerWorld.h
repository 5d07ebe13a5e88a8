#pragma once
// A world for the worker: the pieces fixtures' factory, a scripted joystick that publishes like the
// real one each frame, the player fixtures' worker, and stand-in roads with trigger volumes.
#include <string>

#include "framework/JoyStickLink.h"
#include "gameplay/player/Player.h"
#include "gameplay/player/PlayerRoad.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "tests/gameplay/PiecesWorld.h"

// Publishes its held flag and offset each frame, as the joystick does; made before the worker, so
// the worker hears the stick of the same frame.
class ScriptedStick : public bt::Component {
public:
    bool down = false;
    bt::Vector2 offset;

protected:
    void OnFrame() override { JoyStickLink::Current().Publish(down, offset); }
};

// A road as the worker sees it, counting what the worker asks of it.
class StandInRoad : public PlayerRoad {
public:
    bool sand = true;
    bool counting = false;
    int updates = 0;
    // Turns to asphalt on this update, leaving the worker's list.
    int pavedAtUpdate = -1;

    bool IsSandRoad() const override { return sand; }
    void EnableChangeCounter(bool enable) override { counting = enable; }
    void GameUpdate() override {
        if (++updates != pavedAtUpdate) return;
        sand = false;
        if (Player* worker = Player::Active()) worker->RemoveRoad(*this);
    }
};

class PlayerWorld : public PiecesWorld {
protected:
    void SetUp() override {
        PiecesWorld::SetUp();
        LoadFactory();
        bt::GameObject& stickObject = world.CreateObject("JoyStick");
        stick = &stickObject.AddComponent<ScriptedStick>();
        JoyStickLink::Current().Attach(stickObject);
    }

    Player& Worker() {
        playerAssets.Instantiate("Prefabs/Worker");
        return *Player::Active();
    }
    PlayerMoveBehaviour& Move() { return *Player::Active()->moveBehaviour; }
    bt::Vector3 WorkerPosition() { return Player::Active()->GetTransform().Position(); }

    void Hold(bt::Vector2 offset = {}) {
        stick->down = true;
        stick->offset = offset;
    }
    void Release() {
        stick->down = false;
        stick->offset = {};
    }

    // A 4 x 1 x 4 volume at `position`.
    StandInRoad& Road(const std::string& name, bool sand, bt::Vector3 position = {}) {
        bt::GameObject& object = world.CreateObject(name);
        object.GetTransform().SetPosition(position);
        auto& volume = object.AddComponent<bt::BoxCollider>();
        volume.isTrigger = true;
        volume.size = {4, 1, 4};
        auto& road = object.AddComponent<StandInRoad>();
        road.sand = sand;
        return road;
    }

    ScriptedStick* stick = nullptr;
    bt::AssetDatabase playerAssets{BLACKTOP_SOURCE_DIR "/tests/fixtures/player"};
};
