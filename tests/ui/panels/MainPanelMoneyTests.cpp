/*
 * Checks how MainPanel shows money and pays out rewards. A change of money rewrites the count at
 * once and punches the scale of the dollar icon; a reward passes through the coin layer and is
 * paid when that layer calls back, or at once if there is none. HeldCoinFlights takes the place of
 * the layer and keeps the callback, so the test decides when the coins land.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tests/ui/panels/PlayWorld.h"
#include "ui/panels/CoinFlight.h"
#include "ui/panels/CompletePanel.h"
#include "ui/panels/MainPanel.h"

namespace {

using ZOLVEK::Manager::GameState;
using ZOLVEK::UIFramework::CompletePanel;
using ZOLVEK::UIFramework::MainPanel;

// A coin layer that keeps every flight in the air until the test lands it.
struct HeldCoinFlights {
    // The handler captures this object, which must therefore outlive any launch made through it.
    // Each launch overwrites the recorded values; only the counter adds up.
    void Attach(bt::GameObject& owner) {
        CoinFlight::Current().Attach(owner, [this](bt::Vector2 from, bt::Transform& to, int amount, int type,
                                                   std::function<void()> done, float duration) {
            ++launched;
            start = from;
            target = &to;
            coins = amount;
            curve = type;
            seconds = duration;
            land = std::move(done);
        });
    }
    int launched = 0;
    bt::Vector2 start;
    bt::Transform* target = nullptr;
    int coins = 0;
    int curve = 0;
    float seconds = 0.0f;
    // Empty until the first launch; calling it before then throws std::bad_function_call.
    std::function<void()> land;
};

class MainPanelMoneyTest : public PlayWorld {
protected:
    // Dereferenced without a check, so use it only after Boot has built the panels.
    MainPanel& Main() { return *Panel<MainPanel>(); }
    float DollarScale() { return Main().Dollar->GetTransform().LocalScale().x; }
};

TEST_F(MainPanelMoneyTest, EachChangeOfMoneyShowsItAndRestartsThePunchFromRest) {
    Boot();
    Money().SetMoney(120);
    EXPECT_EQ(Main().Count->text, "120");
    RunFrames(4);
    // A copy of the handle: the next change of money puts a new tween in the field, while this one
    // still refers to the first.
    const bt::TweenHandle first = Main().dollorTween;
    ASSERT_TRUE(first.IsActive());
    ASSERT_NE(DollarScale(), 1.0f) << "mid-punch";

    Money().SetMoney(95);
    EXPECT_EQ(Main().Count->text, "95");
    EXPECT_FALSE(first.IsActive()) << "the unfinished punch was killed";
    EXPECT_TRUE(Main().dollorTween.IsActive());
    EXPECT_EQ(DollarScale(), 1.0f) << "the new punch starts from rest";
    RunFrames(2);
    EXPECT_GT(DollarScale(), 1.0f);
    // Together with the two frames before, 17 frames outlast the punch, and the scale is back at
    // 1.
    RunFrames(15);
    EXPECT_FALSE(Main().dollorTween.IsActive());
    EXPECT_FLOAT_EQ(DollarScale(), 1.0f);
}

TEST_F(MainPanelMoneyTest, TheMoneyShownAtStartIsTheStoredMoney) {
    // Set before the panel exists, so the panel cannot learn the sum from a change and has to read
    // it while starting.
    Money().SetMoney(640);
    Boot();
    EXPECT_EQ(Main().Count->text, "640");
}

TEST_F(MainPanelMoneyTest, ARewardIsPaidOnceWhenTheCoinsLand) {
    Boot();
    HeldCoinFlights flights;
    flights.Attach(world.CreateObject("Coins"));
    Money().SetMoney(30);
    Main().Reward(5000, {12, -40});

    ASSERT_EQ(flights.launched, 1);
    EXPECT_EQ(flights.coins, 5000);
    EXPECT_EQ(flights.curve, 1);
    EXPECT_FLOAT_EQ(flights.seconds, 1.0f);
    EXPECT_EQ(flights.start, (bt::Vector2{12, -40}));
    EXPECT_EQ(flights.target, &Main().Dollar->GetTransform());
    // Longer than the flight of one second, so a payment made by the clock instead of the callback
    // would show here.
    RunFrames(90);
    EXPECT_EQ(Money().Money(), 30) << "nothing until the coins land";
    flights.land();
    EXPECT_EQ(Money().Money(), 5030);
    EXPECT_EQ(Main().Count->text, "5030");
}

TEST_F(MainPanelMoneyTest, WithoutACoinLayerTheRewardIsPaidAtOnceAndOnce) {
    Boot();
    bt::GameObject& gone = world.CreateObject("Coins");
    HeldCoinFlights flights;
    flights.Attach(gone);
    // Destroying the owner takes the handler away although flights itself still lives; a count of
    // 0 then shows that it was not called.
    world.DestroyImmediate(gone);
    Money().SetMoney(30);
    Main().Reward(5000, {});
    EXPECT_EQ(flights.launched, 0);
    EXPECT_EQ(Money().Money(), 5030);
    // Runs past the length of a flight, where a second payment would turn up as 10030.
    RunFrames(90);
    EXPECT_EQ(Money().Money(), 5030);
}

TEST_F(MainPanelMoneyTest, TheMainPanelStepsAsideForTheRewardAndComesBackToPlay) {
    Boot();
    game->Switch(GameState::Playing);
    EXPECT_TRUE(Shown(&Main()));
    EXPECT_FALSE(Shown(Panel<CompletePanel>()));
    game->Switch(GameState::Complete);
    EXPECT_FALSE(Shown(&Main()));
    EXPECT_TRUE(Shown(Panel<CompletePanel>()));
    game->Switch(GameState::Playing);
    EXPECT_TRUE(Shown(&Main()));
}

}  // namespace
