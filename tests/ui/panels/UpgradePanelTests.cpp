/*
 * Checks the upgrade shop from button to balance: what a button shows, when it can be clicked,
 * what a purchase changes, and how the panel slides in and out. Creating an upgrade object after
 * Boot() gives the panel a button named after it, and the tests find the button by that name.
 * Clickability follows the balance at once, so those checks need no frames, while real clicks need
 * SlideIn() first.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "framework/PlayerPrefsHelp.h"
#include "gameplay/upgrades/AsphaltCapacity.h"
#include "gameplay/upgrades/ShovelCapacity.h"
#include "tests/ui/panels/PlayWorld.h"
#include "ui/panels/UpgradeButton.h"
#include "ui/panels/UpgradePanel.h"

namespace {

using ZOLVEK::UIFramework::UpgradePanel;

class UpgradePanelTest : public PlayWorld {
protected:
    // The panel and an asphalt upgrade (level 1, price 300), whose button the boot registers.
    void BootWithUpgrade() {
        Boot();
        // Comes after Boot() because creating the upgrade adds its button to the panel, which has
        // to exist by then.
        upgrade = std::make_unique<AsphaltCapacity>();
    }
    UpgradePanel& Upgrade() { return *Panel<UpgradePanel>(); }
    // Slid in: a hidden panel's buttons take no clicks.
    void SlideIn() {
        Upgrade().Show();
        RunFrames(61);
    }
    // Null when the panel has no such button. Button() and Text() do not check for that, so they
    // need BootWithUpgrade() first.
    bt::GameObject* ButtonObject(const char* name) {
        bt::Transform* found = Upgrade().ButtonRoot->GetTransform().Find(name);
        return found ? &found->Owner() : nullptr;
    }
    bt::Button& Button() { return *ButtonObject("AsphaltCapacity")->GetComponent<bt::Button>(); }
    std::string Text(const char* path) {
        return ButtonObject("AsphaltCapacity")->GetTransform().Find(path)->Owner().GetComponent<bt::TextLabel>()->text;
    }

    // Owned here so that a test can destroy the upgrade while its button stays on the panel.
    std::unique_ptr<UpgradeBase> upgrade;
};

TEST_F(UpgradePanelTest, EachUpgradeGetsAButtonWithItsPicturesNameLevelAndPrice) {
    PlayerPrefsHelp::Save("ShovelCapacity", 3);
    Boot();
    const std::size_t matchableBefore = Upgrade().MatchableList.size();
    ShovelCapacity shovel;
    AsphaltCapacity asphalt;
    bt::GameObject* shovelButton = ButtonObject("ShovelCapacity");
    bt::GameObject* asphaltButton = ButtonObject("AsphaltCapacity");
    ASSERT_TRUE(shovelButton && asphaltButton);
    EXPECT_EQ(Upgrade().MatchableList.size(), matchableBefore + 2);
    EXPECT_EQ(shovelButton->GetComponent<bt::Image>()->sprite, "UI/Upgrade/ShovelCapacityBg");
    const bt::Image& picture = *shovelButton->GetTransform().Find("TopBg")->Owner().GetComponent<bt::Image>();
    EXPECT_EQ(picture.sprite, "UI/Upgrade/ShovelCapacity");
    EXPECT_EQ(picture.GetTransform().Owner().GetComponent<bt::RectLayout>()->Size(), picture.GetPicture()->size)
        << "the picture at its own pixel size";
    EXPECT_EQ(shovelButton->GetTransform().Find("Name")->Owner().GetComponent<bt::TextLabel>()->text,
              "ShovelCapacity");
    EXPECT_EQ(shovelButton->GetTransform().Find("Level")->Owner().GetComponent<bt::TextLabel>()->text, "3 级");
    // The price is 300 per level reached, so the stored level 3 costs 3 * 300 = 900.
    EXPECT_EQ(shovelButton->GetTransform().Find("Cost/Cost")->Owner().GetComponent<bt::TextLabel>()->text, "900");
    EXPECT_LT(shovelButton->GetComponent<bt::RectLayout>()->AnchoredPosition().x,
              asphaltButton->GetComponent<bt::RectLayout>()->AnchoredPosition().x)
        << "side by side, in registration order";
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(UpgradePanelTest, TheButtonIsClickableExactlyWhileTheMoneyCoversThePrice) {
    Money().SetMoney(250);
    BootWithUpgrade();
    EXPECT_FALSE(Button().interactable);
    // 250 + 50 = 300 meets the price exactly and must be enough; taking 1 away leaves 299, which
    // is not.
    Money().Gain(50);
    EXPECT_TRUE(Button().interactable) << "300 covers 300 at once";
    Money().Gain(-1);
    EXPECT_FALSE(Button().interactable);
}

TEST_F(UpgradePanelTest, AtTheLastLevelTheButtonStaysUnclickableWhateverTheMoney) {
    PlayerPrefsHelp::Save("AsphaltCapacity", UpgradeBase::MaxLevel);
    // With the largest possible balance, a lack of money cannot be what keeps the button off.
    Money().SetMoney(std::numeric_limits<int>::max());
    BootWithUpgrade();
    EXPECT_EQ(Text("Cost/Cost"), std::to_string(UpgradeBase::MaxLevel * 300));
    EXPECT_FALSE(Button().interactable);
}

// The first purchase costs 300 and the next 600, so left is money - 300 and clickableAfter is left
// >= 600: 800 leaves 500, too little, while 1000 leaves 700.
struct PurchaseCase {
    const char* name;
    int money;
    int left;
    bool clickableAfter;
};

class UpgradePurchaseTest : public UpgradePanelTest, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(UpgradePurchaseTest, AClickBuysTheLevelAndTheButtonWaitsForMoneyForTheNextPrice) {
    Money().SetMoney(GetParam().money);
    BootWithUpgrade();
    SlideIn();
    ASSERT_TRUE(Button().interactable);
    Button().Click();
    EXPECT_EQ(upgrade->level, 2);
    EXPECT_EQ(Money().Money(), GetParam().left);
    EXPECT_EQ(Text("Level"), "2 级");
    EXPECT_EQ(Text("Cost/Cost"), "600");
    EXPECT_EQ(Button().interactable, GetParam().clickableAfter);
    EXPECT_EQ(pulses.Count(bt::HapticKind::Medium), 1);
}

INSTANTIATE_TEST_SUITE_P(Money, UpgradePurchaseTest,
                         ::testing::Values(PurchaseCase{"NotEnoughLeft", 800, 500, false},
                                           PurchaseCase{"EnoughLeft", 1000, 700, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpgradePanelTest, AButtonWhoseUpgradeIsGoneTurnsUnclickableAtTheClickAndSellsNothing) {
    Money().SetMoney(1000);
    BootWithUpgrade();
    SlideIn();
    ASSERT_TRUE(Button().interactable);
    // The button outlives its upgrade and still looks clickable; the click is what finds the
    // upgrade gone.
    upgrade.reset();
    Button().Click();
    EXPECT_FALSE(Button().interactable);
    EXPECT_EQ(Money().Money(), 1000);
    EXPECT_EQ(pulses.Total(), 0);
    // A gain would turn a live button on again, so this shows that the dead one no longer follows
    // the balance.
    Money().Gain(5000);
    EXPECT_FALSE(Button().interactable);
}

TEST_F(UpgradePanelTest, HidingDuringTheSlideInSendsThePanelBackOutAndOffAfterASecond) {
    BootWithUpgrade();
    Upgrade().Show();
    EXPECT_TRUE(UpgradePanel::active);
    RunFrames(20);
    // Makes sure the panel has really left its resting place at x = 1080; otherwise Hide() would
    // not interrupt anything.
    ASSERT_LT(Upgrade().Rect->AnchoredPosition().x, 1080.0f);
    Upgrade().Hide();
    EXPECT_FALSE(UpgradePanel::active) << "from the start of Hide";
    EXPECT_TRUE(Shown(&Upgrade()));
    // The two checks bracket the switch-off: still shown 55 frames after Hide(), gone by frame 65.
    RunFrames(55);
    EXPECT_TRUE(Shown(&Upgrade()));
    RunFrames(10);
    EXPECT_FALSE(Shown(&Upgrade()));
    EXPECT_FLOAT_EQ(Upgrade().Rect->AnchoredPosition().x, 1080.0f);
    EXPECT_FLOAT_EQ(Upgrade().BtnsCanvasGroup->alpha, 0.0f);
}

}  // namespace
