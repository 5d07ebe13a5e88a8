#pragma once
// The pieces world plus the containers fixtures, instantiated from their own asset root.
#include <string_view>

#include "framework/PlayerPrefsHelp.h"
#include "gameplay/containers/ContainerObject.h"
#include "platform/assets/AssetDatabase.h"
#include "tests/gameplay/PiecesWorld.h"

class ContainerTest : public PieceTest {
protected:
    ContainerObject& Load(std::string_view path) {
        bt::GameObject* root = containers.Instantiate(path);
        EXPECT_NE(root, nullptr) << path;
        return *root->GetComponentInChildren<ContainerObject>(true);
    }
    // Level 0 of the shovel: a capacity of 5 units.
    static void ShovelCapacityOfSeven() { PlayerPrefsHelp::Save("ShovelCapacity", 2); }
    // Past a 0.3 s jump and the bump after it.
    void Land() { RunFrames(60); }

    bt::AssetDatabase containers{BLACKTOP_SOURCE_DIR "/tests/fixtures/containers"};
};
