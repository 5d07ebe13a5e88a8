/*
 * Runs coins through CoinTweenPanel frame by frame and checks what they pay, when they land, which
 * path they take and when they are reused. The fixture builds a canvas with the coin layer and a
 * target, and records each payment from onReceivedCoin in instalments, in landing order. A test
 * starts coins with ShowCoins or ShowSingleCoin and, where time matters, advances with RunFrames.
 * The frame counts fit 60 frames a second, so a duration of 1.0f takes about 60 of them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "packages/coin_tween/CoinTween.h"
#include "packages/coin_tween/CoinTweenPanel.h"
#include "packages/coin_tween/CoinTweenTypes.h"
#include "platform/PlatformTypes.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectLayout.h"
#include "tests/fixtures/TestWorld.h"

namespace {

using Brenik::CoinTween::CoinTween;
using Brenik::CoinTween::CoinTweenPanel;

class CoinLayerTest : public TestWorld {
protected:
    void SetUp() override {
        // Types are registered and the asset database is current before the first object is made;
        // the panel comes last, when the children of its layer exist. The tests read
        // bezierControlPoint from the panel although it is not set here.
        RegisterPlatformTypes();
        RegisterCoinTweenTypes();
        bt::AssetDatabase::SetCurrent(&assets);
        bt::GameObject& canvas = world.CreateObject("[UI]");
        canvas.AddComponent<bt::RectLayout>();
        canvas.AddComponent<bt::Canvas>();
        bt::GameObject& layer = Child(canvas, "CoinLayer");
        Child(layer, "Coins");
        Child(layer, "BezierControlPoint").GetTransform().SetLocalPosition(kControl);
        Child(layer, "TempRect");
        target = &Child(canvas, "Dollar");
        target->GetTransform().SetPosition({400, 900, 0});
        panel = &layer.AddComponent<CoinTweenPanel>();
        panel->coinTweenTemplate = "Coin";
        panel->onReceivedCoin = [this](int coin) { instalments.push_back(coin); };
    }
    // The current database points at a member of this fixture, so it is cleared before the fixture
    // is destroyed.
    void TearDown() override { bt::AssetDatabase::SetCurrent(nullptr); }

    bt::GameObject& Child(bt::GameObject& parent, const char* name) {
        bt::GameObject& object = world.CreateObject(name);
        object.GetTransform().SetParent(&parent.GetTransform(), false);
        object.AddComponent<bt::RectLayout>();
        return object;
    }
    int Sum() const {
        int sum = 0;
        for (int coin : instalments) sum += coin;
        return sum;
    }

    // The canvas is centred on the screen, so the control point's world position is read back.
    static constexpr bt::Vector3 kControl{0, -300, 0};
    bt::AssetDatabase assets{BLACKTOP_SOURCE_DIR "/tests/fixtures/coins"};
    CoinTweenPanel* panel = nullptr;
    bt::GameObject* target = nullptr;
    std::vector<int> instalments;
};

// A burst has 20 coins. 45 / 20 gives a share of 2, 19 coins pay 38 together, and the first coin
// pays the remaining 7; 5000 divides evenly into 250.
struct InstalmentCase {
    int amount;
    int share;  // each coin but the first
    int last;   // the first coin, which lands last, with the remainder
};

TEST_F(CoinLayerTest, ABurstPaysTwentyInstalmentsThatAddUpAndCallsBackWithTheLast) {
    for (const InstalmentCase c : {InstalmentCase{5000, 250, 250}, InstalmentCase{45, 2, 7}}) {
        SCOPED_TRACE(c.amount);
        // Both cases share one panel and one list, so the payments of the case before must go.
        instalments.clear();
        int completions = 0;
        std::size_t paidAtCompletion = 0;
        panel->ShowCoins(bt::Vector2{0, 0}, target, c.amount, 1, [&] {
            ++completions;
            // A count of 20 shows that the last payment is recorded before the callback runs.
            paidAtCompletion = instalments.size();
        }, 1.0f);
        RunFrames(70);
        ASSERT_EQ(instalments.size(), 20u);
        for (std::size_t i = 0; i + 1 < instalments.size(); ++i) EXPECT_EQ(instalments[i], c.share) << i;
        EXPECT_EQ(instalments.back(), c.last);
        EXPECT_EQ(Sum(), c.amount);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(paidAtCompletion, 20u);
        RunFrames(30);  // the last flourish ends and frees every coin
    }
}

TEST_F(CoinLayerTest, LaterCoinsLandSoonerAndTheFirstAfterTheWholeDuration) {
    // 20 over 20 coins is 1 each. The checks fall after 20, 21, 58 and 61 frames: the fastest coin
    // needs 60 / 2.9 = 20.7 frames, the slowest the full 60.
    panel->ShowCoins(bt::Vector3{0, 0, 0}, target, 20, 1, nullptr, 1.0f);
    RunFrames(20);  // coin 19 flies at 2.9 times the pace: 0.345 s, 21 frames
    EXPECT_TRUE(instalments.empty());
    RunFrames(1);
    EXPECT_EQ(instalments.size(), 1u);
    RunFrames(37);  // 58 frames: coin 0 still in the air
    EXPECT_EQ(instalments.size(), 19u);
    RunFrames(3);
    EXPECT_EQ(instalments.size(), 20u);
}

TEST_F(CoinLayerTest, CoinsAreMadeOnlyWhenNoFreeOneIsLeft) {
    panel->ShowCoins(bt::Vector3{0, 0, 0}, target, 100, 1, nullptr, 1.0f);
    EXPECT_EQ(panel->coinTweens.size(), 20u);
    // Ten frames is less than the 21 the fastest coin needs, so all 20 are still in use.
    RunFrames(10);
    // While the first burst flies, a second one finds no free coin.
    panel->ShowCoins(bt::Vector3{0, 0, 0}, target, 100, 1, nullptr, 1.0f);
    EXPECT_EQ(panel->coinTweens.size(), 40u);
    // Both bursts have ended after this; a finished coin stays in the list, inactive, enlarged and
    // transparent, so its next flight has to start from reset values.
    RunFrames(120);
    for (const auto& coin : panel->coinTweens) {
        EXPECT_FALSE(coin->GetGameObject().ActiveSelf());
        EXPECT_EQ(coin->GetTransform().LocalScale(), (bt::Vector3{2, 2, 2}));
        EXPECT_EQ(coin->image->color.a, 0.0f);
    }
    panel->ShowCoins(bt::Vector3{0, 0, 0}, target, 100, 1, nullptr, 1.0f);
    EXPECT_EQ(panel->coinTweens.size(), 40u);
    // A reused coin starts as a new one: opaque white, at scale one.
    const CoinTween& reused = *panel->coinTweens.front();
    EXPECT_EQ(reused.image->color, bt::Color::White());
    EXPECT_EQ(reused.GetTransform().LocalScale(), bt::Vector3::One());
}

TEST_F(CoinLayerTest, TypeZeroCurvesEveryCoinThroughTheControlPointItself) {
    const bt::Vector3 control = panel->bezierControlPoint->GetTransform().Position();
    panel->ShowCoins(bt::Vector3{0, 0, 0}, target, 100, 0, nullptr, 1.0f);
    for (const auto& coin : panel->coinTweens) EXPECT_EQ(coin->midPos, control);
}

TEST_F(CoinLayerTest, TypeOneDrawsEachCoinsControlPointWithinItsOffsets) {
    const bt::Vector3 control = panel->bezierControlPoint->GetTransform().Position();
    bool sawBothRows = false;
    // 0 stands for not yet seen, which works because both allowed rows, -200 and -100, differ from
    // it.
    float firstRow = 0.0f;
    for (int burst = 0; burst < 3; ++burst) {
        panel->ShowCoins(bt::Vector3{0, 0, 0}, target, 100, 1, nullptr, 1.0f);
        for (const auto& coin : panel->coinTweens) {
            const bt::Vector3 offset = coin->midPos - control;
            EXPECT_GE(offset.x, -150.0f);
            EXPECT_LE(offset.x, 150.0f);
            EXPECT_TRUE(offset.y == -200.0f || offset.y == -100.0f) << offset.y;
            EXPECT_EQ(offset.z, 0.0f);
            if (firstRow == 0.0f) firstRow = offset.y;
            sawBothRows = sawBothRows || offset.y != firstRow;
        }
        RunFrames(90);
    }
    EXPECT_TRUE(sawBothRows);
}

TEST_F(CoinLayerTest, TheCurveEndFollowsAMovingTarget) {
    CoinTween* coin = panel->ShowSingleCoin(bt::Vector3{0, 0, 0}, target, 7, 0, 1.0f, nullptr, 1.0f);
    ASSERT_NE(coin, nullptr);
    const bt::Vector3 control = panel->bezierControlPoint->GetTransform().Position();
    RunFrames(10);
    const bt::Vector3 moved{-300, 500, 0};
    target->GetTransform().SetPosition(moved);
    // 10 + 21 = 31 frames. The weights below are those of a quadratic Bezier curve at t = 0.5:
    // 0.25 for the start, 2 * 0.5 * 0.5 = 0.5 for the control point and 0.25 for the end. The end
    // is the moved target, so a curve end fixed at launch would fail.
    RunFrames(21);
    // The position of frame 31 is drawn at the time before its step: t = 0.5.
    const bt::Vector3 expected = bt::Vector3{0, 0, 0} * 0.25f + control * 0.5f + moved * 0.25f;
    EXPECT_LT((coin->GetTransform().Position() - expected).Magnitude(), 0.5f);
    RunFrames(40);
    EXPECT_EQ(instalments, std::vector<int>{7});
}

TEST_F(CoinLayerTest, AFlightOfNoTimePaysAtOnce) {
    int completions = 0;
    // With a duration of 0 the payments and the callback happen inside this call, before any frame
    // runs; the frames below let the coins finish and switch off.
    panel->ShowCoins(bt::Vector3{0, 0, 0}, target, 45, 1, [&] { ++completions; }, 0.0f);
    EXPECT_EQ(Sum(), 45);
    EXPECT_EQ(completions, 1);
    RunFrames(30);
    for (const auto& coin : panel->coinTweens) EXPECT_FALSE(coin->GetGameObject().ActiveSelf());
}

}  // namespace
