/*
 * Drives the settings panel by clicks and checks three things together: how the buttons unfold and
 * fold, the markers for a setting that is off, and the values kept in PlayerPrefsHelp. Stored
 * values, the mixer and the haptics device are put in place before Boot(), so the panel starts
 * from them. Folding is animated, so the tests run FramesToSettle frames before they look at where
 * the buttons ended up.
 */
#include <gtest/gtest.h>

#include <memory>

#include "framework/PlayerPrefsHelp.h"
#include "framework/VibratorManager.h"
#include "platform/audio/Audio.h"
#include "tests/ui/panels/PlayWorld.h"
#include "ui/framework/UIDataManager.h"
#include "ui/panels/SettingPanel.h"

namespace {

using ZOLVEK::UIFramework::SettingPanel;

// 0.3 s of unfolding or folding, and a margin.
constexpr int FramesToSettle = 24;

class SettingPanelTest : public PlayWorld {
protected:
    SettingPanel& Setting() { return *Panel<SettingPanel>(); }
    // Reads the marker's own active flag, not its parents', so the answer tells the setting's
    // state even while the buttons are folded away.
    static bool MarkerShown(const bt::Handle<bt::Image>& marker) { return marker->GetGameObject().ActiveSelf(); }
    // Takes the panel as an argument because the restart test unfolds a second one that the UI
    // manager does not hand out. The click toggles, so the panel must be folded beforehand.
    void Unfold(SettingPanel& panel) {
        panel.SettingBtn->Click();
        RunFrames(FramesToSettle);
    }
};

TEST_F(SettingPanelTest, WithNoStoredSettingsTheButtonsUnfoldBelowTheGearWithoutMarkers) {
    Boot();
    Unfold(Setting());
    EXPECT_TRUE(Setting().setting);
    EXPECT_TRUE(Setting().SettingBtn_VibratorBtn->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(Setting().SettingBtn_VibratorBtn->GetTransform().LocalPosition().y, -80.0f);
    EXPECT_FLOAT_EQ(Setting().SettingBtn_MusicBtn->GetTransform().LocalPosition().y, -160.0f);
    EXPECT_FLOAT_EQ(Setting().SettingBtn_MusicImg->Alpha(), 1.0f);
    EXPECT_FALSE(MarkerShown(Setting().SettingBtn_VibratorBtn_VDisableImg));
    EXPECT_FALSE(MarkerShown(Setting().SettingBtn_MusicBtn_MDisableImg));

    Setting().SettingBtn->Click();
    RunFrames(FramesToSettle);
    EXPECT_FALSE(Setting().SettingBtn_MusicBtn->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(Setting().SettingBtn_MusicBtn->GetTransform().LocalPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(Setting().SettingBtn_MusicImg->Alpha(), 0.0f);
}

TEST_F(SettingPanelTest, MusicTurnedOffIsStoredAndShownAgainAfterARestart) {
    Boot();
    Unfold(Setting());
    Setting().SettingBtn_MusicBtn->Click();
    EXPECT_TRUE(MarkerShown(Setting().SettingBtn_MusicBtn_MDisableImg));
    // The default of -1 tells a missing entry from a stored 0.
    EXPECT_EQ(PlayerPrefsHelp::GetInt("MusicEnable", -1), 0);

    // The settings panel of the next run: built afresh from its template and the stored settings.
    auto restarted = std::make_shared<SettingPanel>();
    auto* data = ZOLVEK::Manager::UIDataManager::Instance();
    // Made by hand, the new panel has to be tied to the booted panel's UI data before Awake()
    // runs. It shares that data but none of the first panel's fields, so music being false below
    // comes from the store.
    data->Register(restarted.get(), data->GetUIData(&Setting()));
    restarted->Awake();
    EXPECT_FALSE(restarted->music);
    Unfold(*restarted);
    EXPECT_TRUE(MarkerShown(restarted->SettingBtn_MusicBtn_MDisableImg));
    EXPECT_FALSE(MarkerShown(restarted->SettingBtn_VibratorBtn_VDisableImg));
    EXPECT_FLOAT_EQ(restarted->SettingBtn_MusicBtn_MDisableImg->Alpha(), 1.0f);
}

TEST_F(SettingPanelTest, TheMusicButtonTurnsTheMusicOffAndOnAndStoredOffHoldsFromTheStart) {
    PlayerPrefsHelp::Save("MusicEnable", 0);
    bt::Mixer mixer(1000);
    bt::Audio::SetMixer(&mixer);
    Boot();
    // No click has happened yet: booting alone must carry the stored 0 to the mixer.
    EXPECT_FALSE(mixer.MusicEnabled());
    Unfold(Setting());
    Setting().SettingBtn_MusicBtn->Click();
    EXPECT_TRUE(mixer.MusicEnabled());
    EXPECT_EQ(PlayerPrefsHelp::GetInt("MusicEnable", -1), 1);
    Setting().SettingBtn_MusicBtn->Click();
    EXPECT_FALSE(mixer.MusicEnabled());
    EXPECT_EQ(PlayerPrefsHelp::GetInt("MusicEnable", -1), 0);
    bt::Audio::SetMixer(nullptr);
}

TEST_F(SettingPanelTest, StoredHapticsOffShowsTheMarkerAndTheButtonSwitchesAndStoresHaptics) {
    PlayerPrefsHelp::Save("VibratorEnable", 0);
    Boot();
    Unfold(Setting());
    EXPECT_TRUE(MarkerShown(Setting().SettingBtn_VibratorBtn_VDisableImg));
    Setting().SettingBtn_VibratorBtn->Click();
    EXPECT_TRUE(VibratorManager::VibratorEnable());
    EXPECT_EQ(PlayerPrefsHelp::GetInt("VibratorEnable", -1), 1);
    EXPECT_TRUE(Setting().vibrator);
    EXPECT_FALSE(MarkerShown(Setting().SettingBtn_VibratorBtn_VDisableImg));
}

TEST_F(SettingPanelTest, WhereHapticsCannotPlayTheButtonIsShownReadsOffAndSwitchesNothing) {
    // Takes away the recorder that SetUp() installed, so the game boots with no haptics device.
    bt::Haptics::SetDevice(nullptr);
    Boot();
    Unfold(Setting());
    EXPECT_TRUE(Setting().SettingBtn_VibratorBtn->GetGameObject().ActiveSelf());
    EXPECT_FALSE(Setting().vibrator);
    EXPECT_TRUE(MarkerShown(Setting().SettingBtn_VibratorBtn_VDisableImg));
    Setting().SettingBtn_VibratorBtn->Click();
    // The click must not write anything either, so the preference stays unset rather than stored
    // as off.
    EXPECT_FALSE(PlayerPrefsHelp::Exist("VibratorEnable"));
    EXPECT_TRUE(MarkerShown(Setting().SettingBtn_VibratorBtn_VDisableImg));
}

TEST_F(SettingPanelTest, APressThatSelectsNoControlFoldsTheButtons) {
    Boot();
    Unfold(Setting());
    Tap({540, 900});
    // The flag drops in the frame of the tap, while the buttons stay until the folding has run,
    // hence the further frames before they are checked.
    EXPECT_FALSE(Setting().setting);
    RunFrames(FramesToSettle);
    EXPECT_FALSE(Setting().SettingBtn_MusicBtn->GetGameObject().ActiveSelf());
    EXPECT_FALSE(Setting().SettingBtn_VibratorBtn->GetGameObject().ActiveSelf());
}

}  // namespace
