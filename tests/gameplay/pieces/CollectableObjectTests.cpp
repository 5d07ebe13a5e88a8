/*
 * Checks what a single piece does between leaving its pool and returning to it: which colliders
 * and physics are on, how its scale animations run and end, and how a coin pays. Pieces come awake
 * from the factory through Take and go back through RecycleCollectableObject. The animation tests
 * read the scale between short runs of frames. The coin tests follow SpecialDeal from the jump to
 * the worker up to the payment and the optional callback.
 */
#include "gameplay/pieces/CollectableObjectBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/Manager/MoneyManager.h"
#include "platform/tween/TweenSystem.h"
#include "tests/gameplay/PiecesWorld.h"
#include "tests/platform/math/MathTestSupport.h"

namespace {

// What is expected of a kind once it is awake. renderSolid and selfOn say whether the model's
// collider and the piece's own are enabled; simulated means gravity on and not kinematic, which
// are checked as a pair.
struct PhysicsCase {
    StackObjectType type;
    bool renderSolid;  // after Wake
    bool selfOn;
    bool simulated;
};

class PiecePhysicsTest : public PieceTest, public testing::WithParamInterface<PhysicsCase> {};

TEST_P(PiecePhysicsTest, WakeSwitchesPhysicsByKindAndRecycleSwitchesItOffAndShowsTheModel) {
    const PhysicsCase& expected = GetParam();
    CollectableObjectBase& piece = *Take(expected.type);
    EXPECT_EQ(piece.renderCollider->Enabled(), expected.renderSolid);
    EXPECT_EQ(piece.selfCollider->Enabled(), expected.selfOn);
    EXPECT_EQ(piece.selfRigid->useGravity, expected.simulated);
    EXPECT_EQ(piece.selfRigid->isKinematic, !expected.simulated);

    // The model is hidden first so that the last check proves that recycling shows it again, and
    // not merely that it was never hidden.
    piece.render->SetActive(false);
    StackObjectManager::Instance()->RecycleCollectableObject(&piece);
    EXPECT_TRUE(InPool(piece));
    EXPECT_FALSE(piece.renderCollider->Enabled());
    EXPECT_FALSE(piece.selfCollider->Enabled());
    EXPECT_FALSE(piece.selfRigid->useGravity);
    EXPECT_TRUE(piece.selfRigid->isKinematic);
    EXPECT_TRUE(piece.render->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Kinds, PiecePhysicsTest,
                         testing::Values(PhysicsCase{StackObjectType::Sand, false, false, false},
                                         PhysicsCase{StackObjectType::StoneSmall, false, false, false},
                                         PhysicsCase{StackObjectType::Asphalt, false, false, false},
                                         PhysicsCase{StackObjectType::Money, true, true, true},
                                         // Loose chunks: the pick-up trigger waits a second.
                                         PhysicsCase{StackObjectType::SandBig, true, false, true},
                                         PhysicsCase{StackObjectType::StoneMiddle, true, false, true}));

TEST_F(PieceTest, ASecondPunchEndsTheFirstAtRestAndRunsAlone) {
    CollectableObjectBase& piece = *Take(StackObjectType::Sand);
    piece.PlayPunchScaleAnim();
    // A copy of the handle is needed because the second punch replaces punchTween. Through the
    // copy the test can still ask whether the first tween ended.
    const bt::TweenHandle first = piece.punchTween;
    RunFrames(3);
    // The scale must be away from rest here, or the check for rest after the second punch would
    // pass without anything having been reset.
    ASSERT_FALSE(bt::ApproxEqual(piece.GetTransform().LocalScale(), bt::Vector3::One()));

    piece.PlayPunchScaleAnim();
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(piece.punchTween.IsActive());
    EXPECT_EQ(bt::TweenSystem::Find()->Count(), 1);
    // No frame has run since the second punch, so the scale was put back to one in the call
    // itself. Without that, the new punch would start from a half-scaled piece and end off its
    // true size.
    EXPECT_TRUE(bt::Near(piece.GetTransform().LocalScale(), bt::Vector3::One()));
    RunFrames(3);
    EXPECT_FALSE(bt::ApproxEqual(piece.GetTransform().LocalScale(), bt::Vector3::One()));
    RunFrames(20);
    EXPECT_FALSE(piece.punchTween.IsActive());
    EXPECT_TRUE(bt::Near(piece.GetTransform().LocalScale(), bt::Vector3::One()));
}

TEST_F(PieceTest, AsphaltGrowsInFromNothingInAThirdOfASecond) {
    CollectableObjectBase& piece = *Take(StackObjectType::Asphalt);
    EXPECT_EQ(piece.GetTransform().LocalScale(), bt::Vector3::Zero());
    // 9 frames are 0.15 s, less than half of a third of a second, yet the scale is already above
    // 0.5, so the growth is faster at the start than at the end.
    RunFrames(9);
    const float halfway = piece.GetTransform().LocalScale().x;
    EXPECT_GT(halfway, 0.5f);
    RunFrames(10);
    EXPECT_TRUE(bt::Near(piece.GetTransform().LocalScale(), bt::Vector3::One()));
}

class CoinTest : public PieceTest {
protected:
    // Take wakes a coin with gravity and both colliders on, so physics is switched off here to
    // match a coin that comes out of a container.
    void SetUp() override {
        PieceTest::SetUp();
        // Coins live in containers, physics off.
        coin = Take(StackObjectType::Money);
        coin->DisablePhysics();
    }
    int Money() const { return ZOLVEK::Manager::MoneyManager::Instance()->Money(); }

    CollectableObjectBase* coin = nullptr;
    // Pieces the callback was given, in order. Comparing the whole list shows both which piece
    // came and how often.
    std::vector<CollectableObjectBase*> recycled;
};

TEST_F(CoinTest, PaysItsValueOnceWithOneLightPulseWhenItsJumpLandsThenGoesBack) {
    coin->SpecialDeal([this](CollectableObjectBase* piece) {
        recycled.push_back(piece);
        StackObjectManager::Instance()->RecycleCollectableObject(piece);
    });
    // The coin hangs on the worker from the moment of the call, before any frame runs, so its jump
    // follows a worker who walks on.
    EXPECT_EQ(coin->GetTransform().Parent(), &Player::Active()->GetTransform());
    RunFrames(17);  // 0.28 s of the 0.3 s jump
    EXPECT_EQ(Money(), 0);
    EXPECT_EQ(pulses.Total(), 0);
    // 19 frames are 0.317 s, just past the landing at 0.3 s. Payment, pulse and callback all have
    // to come in these two frames.
    RunFrames(2);
    EXPECT_EQ(Money(), 25);
    EXPECT_EQ(pulses.Count(bt::HapticKind::Light), 1);
    EXPECT_EQ(pulses.Total(), 1);
    EXPECT_EQ(recycled, (std::vector<CollectableObjectBase*>{coin}));
    EXPECT_TRUE(InPool(*coin));
    // One more second with the coin in its pool shows that nothing of the finished jump pays
    // again.
    RunFrames(60);
    EXPECT_EQ(Money(), 25);
    EXPECT_EQ(pulses.Total(), 1);
}

TEST_F(CoinTest, LandsOnTheWorkerWithoutACallback) {
    // With no callback nobody recycles the coin, so it still pays but stays active at the worker's
    // origin.
    coin->SpecialDeal(nullptr);
    RunFrames(19);
    EXPECT_EQ(Money(), 25);
    EXPECT_TRUE(bt::Near(coin->GetTransform().LocalPosition(), bt::Vector3::Zero()));
    EXPECT_TRUE(coin->GetGameObject().ActiveSelf());
}

}  // namespace
