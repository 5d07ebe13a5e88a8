/*
 * Throws loose chunks of sand and stone at the origin and checks when the worker may pick them up,
 * what changes on a chunk when it is carried, and when it goes back to its pool. Time decides most
 * outcomes: the pick-up trigger is off for the first second, and a chunk left on the ground is
 * recycled after three. The tests therefore count frames of 1/60 s and move the worker in or out
 * between them. Whether a chunk is taken also depends on the room and the kind of pieces already
 * on the worker's back.
 */
#include "gameplay/pieces/PhysicsObject.h"

#include <gtest/gtest.h>

#include <set>

#include "framework/Layer.h"
#include "tests/gameplay/PiecesWorld.h"

namespace {

// Chunks thrown at the origin; the worker's box holds the origin when it is moved there.
class ChunkTest : public PieceTest {
protected:
    // Only for types whose piece is a PhysicsObject, here SandBig and StoneMiddle. For another
    // type the cast gives null, which is dereferenced at once.
    PhysicsObject& Throw(StackObjectType type) { return *dynamic_cast<PhysicsObject*>(Take(type)); }
    // Fills the worker's back with pieces taken straight into it.
    void Carry(StackObjectType type, int count) {
        // A failed ASSERT_TRUE leaves only this helper, and the calling test runs on with fewer
        // pieces on the back.
        for (int i = 0; i < count; ++i) ASSERT_TRUE(Back().AddRoom(Take(type)));
    }
};

TEST_F(ChunkTest, ATouchInTheFirstSecondTakesNothingATouchAfterItTakesTheChunk) {
    PhysicsObject& chunk = Throw(StackObjectType::SandBig);
    // The worker stands on the chunk for the whole waiting time, so a contact that began early
    // must not count as a pick-up.
    WorkerToOrigin();
    // The routine runner counts a second as 51 frames; the trigger stays off until then.
    RunFrames(50);
    EXPECT_FALSE(chunk.selfCollider->Enabled());
    // The worker leaves before the trigger comes on. Otherwise the chunk would be taken at once
    // and its enabled trigger could not be seen.
    WorkerAway();
    RunFrames(10);
    EXPECT_TRUE(chunk.selfCollider->Enabled());
    EXPECT_FALSE(Carried(chunk));

    WorkerToOrigin();
    RunFrames(2);  // at least one physics step
    EXPECT_EQ(chunk.inContainer.Value(), Layer::Player);
    EXPECT_EQ(Back().GetRoom(StackObjectType::SandBig), 1);
    EXPECT_EQ(chunk.GetTransform().Parent(), &Back().GetTransform());
    // The model moves from the loose layer to Wall once it is carried, and the physics is off, so
    // the chunk no longer falls or collides on the back.
    EXPECT_EQ(chunk.renderObjects[static_cast<size_t>(chunk.index)]->Layer(), Layer::Wall);
    EXPECT_FALSE(chunk.selfCollider->Enabled());
    EXPECT_TRUE(chunk.selfRigid->isKinematic);
}

TEST_F(ChunkTest, OnlySomethingOnTheWorkersLayerTakesAChunk) {
    PhysicsObject& chunk = Throw(StackObjectType::SandBig);
    bt::GameObject& stranger = world.CreateObject("Stranger");
    stranger.AddComponent<bt::BoxCollider>().isTrigger = true;
    stranger.GetComponent<bt::BoxCollider>()->size = {60, 60, 60};
    // 2 s are past the second in which the trigger is off and short of the 3 s after which the
    // chunk is recycled, so the stranger had a real chance to touch it.
    RunFrames(120);
    EXPECT_FALSE(Carried(chunk));
}

TEST_F(ChunkTest, AFullPlaceLeavesTheChunkOnTheGroundStillAgeing) {
    Carry(StackObjectType::SandBig, 6);  // the shovel's first level
    PhysicsObject& chunk = Throw(StackObjectType::SandBig);
    WorkerToOrigin();
    RunFrames(120);
    EXPECT_FALSE(Carried(chunk));
    EXPECT_EQ(Back().GetRoom(StackObjectType::SandBig), 6);
    EXPECT_TRUE(chunk.selfCollider->Enabled());
    // 190 frames in all, 3.17 s. The refused touches in between must not restart the chunk's time
    // on the ground.
    RunFrames(70);  // past its 3 s on the ground
    EXPECT_TRUE(InPool(chunk));
}

// One piece already on the back, one chunk offered, and whether it is expected to be taken.
struct CarryCase {
    StackObjectType carried;
    StackObjectType offered;
    bool taken;
};

class ChunkMixTest : public ChunkTest, public testing::WithParamInterface<CarryCase> {};

TEST_P(ChunkMixTest, BigSandAndMiddleStonesNeverShareTheBack) {
    Carry(GetParam().carried, 1);
    PhysicsObject& chunk = Throw(GetParam().offered);
    WorkerToOrigin();
    // The trigger comes on after 51 frames, which leaves nine frames for the pick-up.
    RunFrames(60);
    EXPECT_EQ(Carried(chunk), GetParam().taken);
}

// The two pairs of the same kind show that a refusal comes from mixing kinds. Without them the
// test would also pass if a second piece were never accepted.
INSTANTIATE_TEST_SUITE_P(Pairs, ChunkMixTest,
                         testing::Values(CarryCase{StackObjectType::StoneMiddle, StackObjectType::SandBig, false},
                                         CarryCase{StackObjectType::SandBig, StackObjectType::StoneMiddle, false},
                                         CarryCase{StackObjectType::SandBig, StackObjectType::SandBig, true},
                                         CarryCase{StackObjectType::StoneMiddle, StackObjectType::StoneMiddle, true}));

TEST_F(ChunkTest, AnUntouchedChunkGoesBackToItsPoolAfterDestoryTime) {
    PhysicsObject& chunk = Throw(StackObjectType::SandBig);
    RunFrames(179);  // 2.98 s of the fixture's 3
    EXPECT_TRUE(chunk.GetGameObject().ActiveSelf());
    // 181 frames are 3.017 s, the first frames past the limit.
    RunFrames(2);
    EXPECT_TRUE(InPool(chunk));
    // The same object comes out again, so the chunk was really pooled and not destroyed.
    EXPECT_EQ(Take(StackObjectType::SandBig), &chunk);
}

TEST_F(ChunkTest, APickedUpChunkNeverAgesOut) {
    PhysicsObject& chunk = Throw(StackObjectType::SandBig);
    WorkerToOrigin();
    RunFrames(60);
    ASSERT_TRUE(Carried(chunk));
    // 10 s more is over three times the life of a chunk on the ground.
    RunFrames(600);
    EXPECT_TRUE(chunk.GetGameObject().ActiveSelf());
    EXPECT_EQ(chunk.GetTransform().Parent(), &Back().GetTransform());
}

TEST_F(ChunkTest, EveryWakeShowsOneOfAllTheModelsWithItsColliderOnTheLooseLayer) {
    std::set<int> shown;
    // The model is chosen anew on each wake, so many wakes are needed to see both. If the two are
    // equally likely, the chance that 24 wakes miss one is about one in eight million.
    for (int i = 0; i < 24; ++i) {
        PhysicsObject& chunk = Throw(StackObjectType::SandBig);
        int active = 0;
        for (const auto& model : chunk.renderObjects) active += model->ActiveSelf() ? 1 : 0;
        EXPECT_EQ(active, 1);
        bt::GameObject& model = *chunk.renderObjects[static_cast<size_t>(chunk.index)];
        EXPECT_TRUE(model.ActiveSelf());
        // renderCollider has to move to the chosen model. If it kept pointing at a hidden model's
        // collider, switching physics on would not make the visible one solid.
        EXPECT_EQ(chunk.renderCollider.Get(), model.GetComponent<bt::Collider>());
        EXPECT_EQ(model.Layer(), Layer::UnAttach);
        shown.insert(chunk.index);
        // Recycling in each round makes the next Throw wake a pooled chunk, so traces of the
        // previous choice, such as a second active model, would show.
        StackObjectManager::Instance()->RecycleCollectableObject(&chunk);
    }
    EXPECT_EQ(shown, (std::set<int>{0, 1}));
}

TEST_F(ChunkTest, AThrowRisesAndLandsOnTheGround) {
    PhysicsObject& chunk = Throw(StackObjectType::SandBig);
    RunFrames(30);
    EXPECT_GT(chunk.GetTransform().Position().y, 1.0f);
    // 150 frames are 2.5 s, enough to come to rest but still before the chunk is recycled at 3 s.
    RunFrames(120);
    EXPECT_NEAR(chunk.GetTransform().Position().y, 0.25f, 0.05f);  // half the model's box above the ground
}

}  // namespace
