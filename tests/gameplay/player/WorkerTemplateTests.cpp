// The game's worker template.
#include <gtest/gtest.h>

#include <vector>

#include "framework/Layer.h"
#include "gameplay/containers/ContainerRoomLimit.h"
#include "gameplay/player/Player.h"
#include "platform/geometry/Primitive.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "tests/gameplay/PiecesWorld.h"

namespace {

// Walks the object and its descendants depth first. One vector passes through the whole recursion,
// so the result depends on GetComponents adding to it without clearing it.
void CollectPrimitives(const bt::GameObject& object, std::vector<bt::Primitive*>& out) {
    object.GetComponents(out);
    for (const bt::Transform* child : object.GetTransform().Children())
        CollectPrimitives(child->Owner(), out);
}

class WorkerTemplateTest : public PiecesWorld {
protected:
    void SetUp() override {
        PiecesWorld::SetUp();
        LoadFactory();
        worker = gameAssets.Instantiate("Prefabs/Worker");
        // A fatal failure during set-up makes the test framework skip the test body, so the tests
        // can use `worker` without checking it again.
        ASSERT_NE(worker, nullptr);
        RunFrames(2);
    }

    // Points at the game's real assets, unlike the fixture folder the other worker tests load
    // from, so an edit to the shipped template can fail these tests.
    bt::AssetDatabase gameAssets{BLACKTOP_SOURCE_DIR "/assets"};
    bt::GameObject* worker = nullptr;
};

TEST_F(WorkerTemplateTest, LoadsCleanAsThePlayerWithAKinematicBodyAndATriggerVolume) {
    // The asset database keeps its own error list, apart from the one the fixture reports, so both
    // are checked.
    EXPECT_TRUE(gameAssets.Errors().empty());
    EXPECT_TRUE(Errors().empty());
    EXPECT_TRUE(worker->CompareTag("Player"));
    EXPECT_EQ(worker->Layer(), Layer::Player);
    auto* body = worker->GetComponent<bt::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isKinematic);
    auto* volume = worker->GetComponent<bt::Collider>();
    ASSERT_NE(volume, nullptr);
    EXPECT_TRUE(volume->isTrigger);

    Player* player = worker->GetComponent<Player>();
    ASSERT_EQ(Player::Active(), player);
    // These references are filled in by the template; a missing or renamed link there would leave
    // one of them unset.
    EXPECT_TRUE(player->moveBehaviour && player->asphaltBehaviour && player->volume && player->container);
    ASSERT_TRUE(player->asphaltPaint);
    EXPECT_FALSE(player->asphaltPaint->ActiveSelf()) << "the brush shows only while painting";
    EXPECT_NE(worker->GetTransform().Find("MachineSlot"), nullptr);
}

TEST_F(WorkerTemplateTest, CarriesChunksUnderTheShovelsCapacityAndAsphaltUnderTheTanks) {
    ContainerController& back = Back();
    const int shovel = back.GetMaxRoom(StackObjectType::SandBig);
    EXPECT_GT(shovel, 0);
    // A maximum below Unlimited shows that a capacity limit is really attached to the container.
    EXPECT_LT(shovel, ContainerRoomLimit::Unlimited);
    EXPECT_EQ(back.GetMaxRoom(StackObjectType::StoneMiddle), shovel) << "one shovel for both kinds of chunk";
    EXPECT_GT(back.GetMaxRoom(StackObjectType::Asphalt), 0);
    EXPECT_LT(back.GetMaxRoom(StackObjectType::Asphalt), ContainerRoomLimit::Unlimited);

    // One real piece of each kind goes through the container, which proves that the template has a
    // place for it and not just a maximum.
    for (StackObjectType type :
         {StackObjectType::SandBig, StackObjectType::StoneMiddle, StackObjectType::Asphalt}) {
        CollectableObjectBase* piece = Take(type);
        ASSERT_TRUE(back.AddRoom(piece)) << StackObjectTypeName(type);
        EXPECT_EQ(piece->inContainer.Value(), Layer::Player) << "what watches for the worker sees its layer";
    }
    EXPECT_TRUE(Errors().empty());
}

TEST_F(WorkerTemplateTest, ItsModelIsMadeOfPrimitivesInWorkwearYellow) {
    std::vector<bt::Primitive*> parts;
    CollectPrimitives(worker->GetTransform().Find("Model")->Owner(), parts);
    EXPECT_GE(parts.size(), 8u);
    bool yellow = false;
    // A single matching part is enough. The cap on blue is what tells yellow from white: (1, 0.8,
    // 0.1) passes, (1, 1, 1) does not.
    for (const bt::Primitive* part : parts)
        yellow = yellow || (part->color.r > 0.9f && part->color.g > 0.7f && part->color.b < 0.3f);
    EXPECT_TRUE(yellow);
}

}  // namespace
