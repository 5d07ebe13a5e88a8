/*
 * Plays the end of a level through the booted game: the complete panel's reward, its single claim
 * and sounds, the move to the next level, and the fail panel's button. Tests that need a certain
 * level or balance set it before Boot(), then switch the game state or show the panel and click.
 * Payment and level change are separate events, so money and level are checked apart.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/audio/Audio.h"
#include "tests/ui/panels/PlayWorld.h"
#include "ui/panels/CoinFlight.h"
#include "ui/panels/CompletePanel.h"
#include "ui/panels/FailPanel.h"
#include "ui/panels/MainPanel.h"

namespace {

using ZOLVEK::Manager::GameState;
using ZOLVEK::UIFramework::CompletePanel;
using ZOLVEK::UIFramework::FailPanel;

// The framework's 3 s from the claim to the next level, as frames at 0.02 s each, and a margin.
constexpr int FramesToNextLevel = 151;

struct RewardCase {
    int level;
    const char* shown;
};

class CompleteRewardTest : public PlayWorld, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(CompleteRewardTest, TheRewardIsFiveThousandPerLevelReached) {
    Levels().SetLevel(GetParam().level);
    Boot();
    game->Switch(GameState::Complete);
    CompletePanel& complete = *Panel<CompletePanel>();
    EXPECT_TRUE(Shown(&complete));
    EXPECT_EQ(complete.Count->text, GetParam().shown);
    EXPECT_EQ(complete.reward, std::stoi(GetParam().shown));
}

// The reward is (level + 1) * 5000, with levels counted from 0: level 3 gives 4 * 5000 = 20000.
INSTANTIATE_TEST_SUITE_P(Levels, CompleteRewardTest,
                         ::testing::Values(RewardCase{0, "5000"}, RewardCase{1, "10000"}, RewardCase{3, "20000"}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

class CompleteClaimTest : public PlayWorld {
protected:
    CompletePanel& Complete() { return *Panel<CompletePanel>(); }
};

TEST_F(CompleteClaimTest, TheClaimPaysOnceWhenTheCoinsLandAndTheNextLevelFollowsThreeSecondsLater) {
    Levels().SetLevel(1);
    Money().SetMoney(100);
    Boot();
    std::function<void()> land;
    int flights = 0;
    CoinFlight::Current().Attach(world.CreateObject("Coins"),
                                 [&](bt::Vector2, bt::Transform&, int, int, std::function<void()> done, float) {
                                     ++flights;
                                     land = std::move(done);
                                 });
    game->Switch(GameState::Complete);
    Complete().CompleteBtn->Click();
    EXPECT_TRUE(Complete().dollarbillFountain->IsPlaying());
    Complete().CompleteBtn->Click();
    EXPECT_EQ(flights, 1) << "a second tap claims nothing";
    EXPECT_EQ(Money().Money(), 100);
    RunFrames(50);
    land();
    EXPECT_EQ(Money().Money(), 10100);

    // The wait counts from the claim, not from the landing: 50 + 91 = 141 frames are 2.82 s, still
    // level 1, and 20 more make 3.22 s, past the 3 s.
    RunFrames(FramesToNextLevel - 60);
    EXPECT_EQ(Levels().Level(), 1);
    EXPECT_TRUE(Shown(&Complete()));
    RunFrames(20);
    EXPECT_EQ(Levels().Level(), 2);
    EXPECT_FALSE(Shown(&Complete()));
    EXPECT_EQ(Money().Money(), 10100);
}

TEST_F(CompleteClaimTest, TheRewardSoundsAsThePanelShowsAndOnlyTheFirstTapClicks) {
    bt::Mixer mixer(1000);
    for (const char* sound : {"Reward", "Click"}) mixer.Add(sound, {{1000}, 1000}, {});
    bt::Audio::SetMixer(&mixer);
    Boot();
    // Booting builds the panel without showing it, so the reward must not have sounded yet.
    EXPECT_EQ(mixer.Started(mixer.Find("Reward")), 0);
    game->Switch(GameState::Complete);
    EXPECT_EQ(mixer.Started(mixer.Find("Reward")), 1);
    Complete().CompleteBtn->Click();
    Complete().CompleteBtn->Click();
    EXPECT_EQ(mixer.Started(mixer.Find("Click")), 1) << "the claimed button is no longer interactable";
    // The mixer is a local of this test, so the global pointer to it is cleared before it goes out
    // of scope.
    bt::Audio::SetMixer(nullptr);
}

TEST_F(CompleteClaimTest, ShownAgainForTheNextLevelTheClaimWorksAgain) {
    Boot();
    game->Switch(GameState::Complete);
    Complete().CompleteBtn->Click();  // no coin layer: paid at once
    RunFrames(FramesToNextLevel + 10);
    game->Switch(GameState::Playing);
    game->Switch(GameState::Complete);
    EXPECT_EQ(Complete().Count->text, "10000");
    Complete().CompleteBtn->Click();
    // 5000 for level 0 and 10000 for level 1, from an empty balance.
    EXPECT_EQ(Money().Money(), 15000);
}

TEST_F(CompleteClaimTest, TheFailPanelsButtonOnlyHidesIt) {
    Levels().SetLevel(2);
    Money().SetMoney(700);
    Boot();
    FailPanel& fail = *Panel<FailPanel>();
    EXPECT_FALSE(Shown(&fail));
    fail.Show();
    EXPECT_TRUE(Shown(&fail));
    fail.FailBtn->Click();
    // Waits as long as a claim would need to bring the next level, so a delayed level change or
    // payment would show up below.
    RunFrames(FramesToNextLevel + 10);
    EXPECT_FALSE(Shown(&fail));
    EXPECT_EQ(Levels().Level(), 2);
    EXPECT_EQ(Money().Money(), 700);
}

}  // namespace
