#include "gameplay/player/Player.h"

#include <gtest/gtest.h>

#include "tests/gameplay/PiecesWorld.h"

namespace {

using PlayerTest = PiecesWorld;

TEST_F(PlayerTest, ActiveIsTheLatestWorkerUntilItIsDestroyed) {
    EXPECT_EQ(Player::Active(), nullptr);
    Player& first = LoadWorker();
    EXPECT_EQ(first.container.Get(), first.GetGameObject().GetTransform().Find("Back")->Owner().GetComponent<ContainerController>());
    Player& second = LoadWorker();
    EXPECT_EQ(Player::Active(), &second);

    world.DestroyImmediate(first.GetGameObject());
    EXPECT_EQ(Player::Active(), &second);
    world.DestroyImmediate(second.GetGameObject());
    EXPECT_EQ(Player::Active(), nullptr);
}

}  // namespace
