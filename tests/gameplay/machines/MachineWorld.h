#pragma once
// The pieces world with the machines fixtures: pads and a line instantiated from their own asset
// root, the worker put on a pad or taken off it, trays filled with new pieces.
#include <string_view>

#include "gameplay/containers/ContainerObject.h"
#include "gameplay/machines/StoreMachine.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/GameObject.h"
#include "tests/gameplay/PiecesWorld.h"

class MachineTest : public PieceTest {
protected:
    bt::GameObject& Load(std::string_view path) {
        bt::GameObject* root = machines.Instantiate(path);
        EXPECT_NE(root, nullptr) << path;
        return *root;
    }
    template <typename T = StoreMachine>
    T& Pad(std::string_view path) {
        return *Load(path).GetComponent<T>();
    }
    // The worker's 60-unit volume at the origin covers every pad there.
    void StepOn() {
        WorkerToOrigin();
        RunFrames(2);
    }
    void StepOff() {
        WorkerAway();
        RunFrames(2);
    }
    void Fill(ContainerObject& tray, int count) {
        for (int i = 0; i < count; ++i) ASSERT_TRUE(tray.AddRoom(Take(tray.stackObjectType)));
    }
    void Carry(StackObjectType type, int count) {
        for (int i = 0; i < count; ++i) ASSERT_TRUE(Back().AddRoom(Take(type)));
    }
    int Carried(StackObjectType type) { return Back().containerMap[type]->container.Room(); }
    float Now() { return world.GetClock().Time(); }

    bt::AssetDatabase machines{BLACKTOP_SOURCE_DIR "/tests/fixtures/machines"};
};
