/*
 * Builds a small UI tree by hand and checks how the coin layer behaves: it is reachable through
 * static calls while it exists, moves in the sibling order when the UI manager initializes, and is
 * gone from those calls once destroyed. With no layer present, the payment still goes through.
 */
#include "ui/coins/CoinPanel.h"

#include <gtest/gtest.h>

#include "platform/PlatformTypes.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectLayout.h"
#include "tests/fixtures/TestWorld.h"
#include "ui/coins/CoinUiTypes.h"
#include "ui/framework/UIManager.h"
#include "ui/panels/CoinFlight.h"

namespace {

class CoinPanelTest : public TestWorld {
protected:
    void SetUp() override {
        RegisterPlatformTypes();
        RegisterCoinUiTypes();
    }
    bt::GameObject& UiChild(bt::GameObject& parent, const char* name) {
        bt::GameObject& object = world.CreateObject(name);
        object.GetTransform().SetParent(&parent.GetTransform(), false);
        object.AddComponent<bt::RectLayout>();
        return object;
    }
};

TEST_F(CoinPanelTest, WithoutALayerTheFlightIsSkippedAndThePaymentRunsAtOnce) {
    int paid = 0;
    // The callback must run before ShowCoins returns, as no frame is stepped here.
    CoinPanel::ShowCoins({0, 0}, nullptr, 5000, 1, [&] { ++paid; }, 1.0f);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(log.Count(bt::LogLevel::Warning), 1);
}

TEST_F(CoinPanelTest, TheLayerIsPublishedCarriesTheRewardFlightsAndMovesInFrontOfThePanelsBuiltAfterIt) {
    bt::GameObject& canvas = world.CreateObject("[UI]");
    canvas.AddComponent<bt::RectLayout>();
    canvas.AddComponent<bt::Canvas>();
    bt::GameObject& layer = UiChild(canvas, "CoinLayer");
    for (const char* name : {"Coins", "BezierControlPoint", "TempRect"}) UiChild(layer, name);
    auto& coins = layer.AddComponent<Brenik::CoinTween::CoinTweenPanel>();
    layer.AddComponent<CoinPanel>();
    EXPECT_EQ(CoinPanel::Panel(), &coins);
    EXPECT_TRUE(CoinFlight::Current().Attached());
    // Main is added after the layer and so follows it; Initialize then takes the layer from index
    // 0 to 1.
    UiChild(canvas, "Main");
    EXPECT_EQ(layer.GetTransform().SiblingIndex(), 0);
    ZOLVEK::Manager::UIManager::Instance()->Initialize();
    EXPECT_EQ(layer.GetTransform().SiblingIndex(), 1);
    // Both static accessors are read right after this with no frame between, so the destruction
    // has to be immediate.
    world.DestroyImmediate(layer);
    EXPECT_EQ(CoinPanel::Panel(), nullptr);
    EXPECT_FALSE(CoinFlight::Current().Attached());
}

}  // namespace
