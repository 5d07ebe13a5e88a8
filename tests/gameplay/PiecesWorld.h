#pragma once
// A test world for pieces: the game's types in the catalogue, the pieces fixtures as assets, a
// haptics recorder, a ground slab, and helpers that load the factory and the worker and throw chunks.
#include <string>
#include <string_view>
#include <vector>

#include "framework/FrameworkTypes.h"
#include "framework/Layer.h"
#include "framework/Manager/ManagerTypes.h"
#include "gameplay/GameplayTypes.h"
#include "gameplay/containers/ContainerController.h"
#include "gameplay/pieces/CollectableObjectBase.h"
#include "gameplay/pieces/StackObjectManager.h"
#include "gameplay/player/Player.h"
#include "platform/PlatformTypes.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/GameObject.h"
#include "platform/haptics/Haptics.h"
#include "platform/haptics/HapticsRecorder.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "tests/fixtures/TestWorld.h"

class PiecesWorld : public TestWorld {
protected:
    void SetUp() override {
        RegisterPlatformTypes();
        RegisterFrameworkTypes();
        RegisterManagerTypes();
        RegisterGameplayTypes();
        bt::AssetDatabase::SetCurrent(&assets);
        bt::Haptics::SetDevice(&pulses);
    }
    void TearDown() override { bt::AssetDatabase::SetCurrent(nullptr); }

    StackObjectManager& LoadFactory(std::string_view path = "Prefabs/Factory") {
        assets.Instantiate(path);
        return *StackObjectManager::Existing();
    }
    // At x 500, far from everything, until moved.
    Player& LoadWorker() {
        assets.Instantiate("Prefabs/Worker");
        return *Player::Active();
    }
    ContainerController& Back() { return *Player::Active()->container; }
    void Ground() {
        bt::GameObject& ground = world.CreateObject("Ground");
        ground.SetLayer(Layer::Ground);
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<bt::BoxCollider>().size = {200, 1, 200};
    }

    CollectableObjectBase* Take(StackObjectType type) { return StackObjectManager::Instance()->GetCollectableObject(type); }
    // Its 60-unit box then holds everything thrown from the origin.
    void WorkerToOrigin() { Player::Active()->GetTransform().SetPosition({0, 0, 0}); }
    void WorkerAway() { Player::Active()->GetTransform().SetPosition({500, 0, 0}); }
    static bool Carried(const CollectableObjectBase& piece) { return piece.inContainer.Value() != -1; }

    std::vector<std::string> Errors() const {
        std::vector<std::string> texts;
        for (const auto& line : log.Lines())
            if (line.level == bt::LogLevel::Error) texts.push_back(line.text);
        return texts;
    }
    // The object of the pool that parks pieces named `key`, if there is one.
    bt::GameObject* PoolObject(std::string_view key) const {
        bt::GameObject* root = world.Find("[ObjectPool]");
        bt::Transform* pool = root ? root->GetTransform().Find(key) : nullptr;
        return pool ? &pool->Owner() : nullptr;
    }
    bool InPool(CollectableObjectBase& piece) const {
        bt::GameObject* pool = PoolObject(piece.GetGameObject().Name());
        return pool && piece.GetTransform().Parent() == &pool->GetTransform() && !piece.GetGameObject().ActiveSelf();
    }

    bt::AssetDatabase assets{BLACKTOP_SOURCE_DIR "/tests/fixtures/pieces"};
    bt::HapticsRecorder pulses;
};

// The fixture factory, the worker far away and the ground.
class PieceTest : public PiecesWorld {
protected:
    void SetUp() override {
        PiecesWorld::SetUp();
        LoadFactory();
        LoadWorker();
        Ground();
    }
};
