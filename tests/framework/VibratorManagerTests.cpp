/*
 * Checks the haptics switch, single pulses, rate-limited pulses and continuous vibration of
 * VibratorManager. HapticsWorld supplies a settings store and a pulse recorder, so the tests read
 * stored values and count pulses by kind. The switch is read from the store once and then kept,
 * and writes go both to the store and to the listeners. The rate limit follows the game clock,
 * while continuous vibration needs UpdateManager to exist because its pulses come from the
 * framework's timers.
 */
#include "framework/VibratorManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "framework/UpdateManager.h"
#include "platform/haptics/Haptics.h"
#include "tests/fixtures/HapticsWorld.h"

namespace {

using bt::HapticKind;
using Heard = std::vector<bool>;

using VibratorManagerTest = HapticsWorld;

TEST_F(VibratorManagerTest, HapticsAreOnWithoutStoredSettingsAndReadingStoresNothing) {
    EXPECT_TRUE(VibratorManager::VibratorEnable());
    EXPECT_FALSE(store.HasKey("VibratorEnable"));
}

struct StoredCase {
    int stored;
    bool enabled;
};

class StoredSwitchTest : public HapticsWorld, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredSwitchTest, OnlyAStoredOneMeansOnAndTheFirstReadIsKeptForTheRun) {
    store.SetInt("VibratorEnable", GetParam().stored);
    EXPECT_EQ(VibratorManager::VibratorEnable(), GetParam().enabled);
    // Writes the opposite setting behind the manager's back. With 2 stored, the first read gives
    // false, and it stays false although the store now holds 1.
    store.SetInt("VibratorEnable", GetParam().enabled ? 0 : 1);
    EXPECT_EQ(VibratorManager::VibratorEnable(), GetParam().enabled) << "cached after the first read";
}

// The values 2 and -1 show that the setting is compared with 1 and not merely tested for being
// nonzero.
INSTANTIATE_TEST_SUITE_P(VibratorManager, StoredSwitchTest,
                         ::testing::Values(StoredCase{1, true}, StoredCase{0, false}, StoredCase{2, false},
                                           StoredCase{-1, false}));

TEST_F(VibratorManagerTest, SwitchingStoresTheChoiceAndTellsEveryListener) {
    Heard first, second;
    VibratorManager::BindEvent(
        VibratorManager::SwitchAction::Keyed(&first, [&](bool on) { first.push_back(on); }));
    EXPECT_EQ(first, Heard{true}) << "a new listener hears the current switch at once";

    VibratorManager::Switch();
    EXPECT_EQ(store.GetInt("VibratorEnable", -1), 0);
    VibratorManager::BindEvent(
        VibratorManager::SwitchAction::Keyed(&second, [&](bool on) { second.push_back(on); }));
    VibratorManager::Switch();
    EXPECT_EQ(store.GetInt("VibratorEnable", -1), 1);
    VibratorManager::SetVibratorEnable(true);
    // True on binding, false and true from the two switches, and true again from the write that
    // changed nothing. The second listener was bound while haptics were off, so its list starts
    // with false.
    EXPECT_EQ(first, (Heard{true, false, true, true}));
    EXPECT_EQ(second, (Heard{false, true, true})) << "a write tells the listeners also when nothing changed";
}

TEST_F(VibratorManagerTest, PulsesPlayPerKindOnlyWhileHapticsAreOn) {
    for (HapticKind kind : {HapticKind::Light, HapticKind::Medium, HapticKind::Light, HapticKind::Soft})
        VibratorManager::Trigger(kind);
    EXPECT_EQ(pulses.Count(HapticKind::Light), 2);
    EXPECT_EQ(pulses.Count(HapticKind::Medium), 1);
    EXPECT_EQ(pulses.Count(HapticKind::Soft), 1);

    VibratorManager::SetVibratorEnable(false);
    for (HapticKind kind : bt::kHapticKinds) VibratorManager::Trigger(kind);
    // Still the 2 + 1 + 1 pulses from before the switch went off, although each kind was triggered
    // again.
    EXPECT_EQ(pulses.Total(), 4);
}

struct RateCase {
    const char* name;
    float interval;
    float frameSeconds;
    float timeScale;
    int frames;                 // one call before the first frame, then one after each
    std::vector<int> pulsedAt;  // the calls that pulsed, 0 being the one before the first frame
};

class RateLimitTest : public HapticsWorld, public ::testing::WithParamInterface<RateCase> {};

TEST_P(RateLimitTest, AtMostOnePulsePerIntervalOfGameTime) {
    const RateCase& c = GetParam();
    world.GetClock().SetTimeScale(c.timeScale);
    std::vector<int> pulsedAt;
    for (int call = 0; call <= c.frames; ++call) {
        if (call > 0) RunFrames(1, c.frameSeconds);
        // UpdateTrigger's effect is seen only by comparing the count before and after the call.
        const int before = pulses.Count(HapticKind::Soft);
        VibratorManager::UpdateTrigger(HapticKind::Soft, c.interval);
        if (pulses.Count(HapticKind::Soft) > before) pulsedAt.push_back(call);
    }
    EXPECT_EQ(pulsedAt, c.pulsedAt);
    EXPECT_EQ(pulses.Total(), static_cast<int>(c.pulsedAt.size())) << "only soft pulses";
}

// With 0.03-second frames the calls fall at 0, 0.03 and 0.06, so a 0.05 interval lets calls 0 and
// 2 through. The second case uses 0.25 and 0.125, which floats hold exactly, so it really tests
// that a gap equal to the interval is enough. A time scale of 0 keeps the clock still, and only
// the first call pulses.
INSTANTIATE_TEST_SUITE_P(
    VibratorManager, RateLimitTest,
    ::testing::Values(
        RateCase{"ThreeHundredthsApartThenSixHundredthsAfterTheFirst", 0.05f, 0.03f, 1, 2, {0, 2}},
        RateCase{"ExactlyOneIntervalLaterFires", 0.25f, 0.125f, 1, 4, {0, 2, 4}},
        RateCase{"TheFirstCallFiresAtOnce", 0.05f, 0.01f, 1, 3, {0}},
        RateCase{"AFrozenGameClockLetsOnlyTheFirstThrough", 0.05f, 0.5f, 0, 3, {0}}),
    [](const ::testing::TestParamInfo<RateCase>& info) { return std::string(info.param.name); });

TEST_F(VibratorManagerTest, TheRateLimitsClockMovesOnWhileHapticsAreOff) {
    VibratorManager::SetVibratorEnable(false);
    VibratorManager::UpdateTrigger(HapticKind::Soft, 0.25f);  // at 0: no pulse, but counts as the last
    VibratorManager::SetVibratorEnable(true);
    RunFrames(1, 0.125f);
    // At 0.125, half an interval after the silent call. A pulse here would mean that calls made
    // while haptics are off are not counted.
    VibratorManager::UpdateTrigger(HapticKind::Soft, 0.25f);
    EXPECT_EQ(pulses.Total(), 0);
    RunFrames(1, 0.125f);
    VibratorManager::UpdateTrigger(HapticKind::Soft, 0.25f);
    EXPECT_EQ(pulses.Count(HapticKind::Soft), 1);
}

}  // namespace

namespace {

TEST_F(VibratorManagerTest, AContinuousVibrationPulsesItsFallbackUntilItsTimeIsUpOrItIsStopped) {
    UpdateManager::Instance();  // runs the framework's timers
    EXPECT_TRUE(VibratorManager::IsTapticEngine());
    VibratorManager::StartContinuousVibration(0.8f, 0.5f, 0.5f, HapticKind::Soft, nullptr);
    RunFrames(60);  // a second: the half second of pulses is over
    const int played = pulses.Count(HapticKind::Soft);
    // Bounds instead of an exact count, so the test does not depend on the precise spacing of the
    // pulses.
    EXPECT_GE(played, 3);
    EXPECT_LE(played, 6);
    EXPECT_EQ(pulses.Total(), played);

    pulses.Clear();
    // Ten seconds is far longer than the frames run here, so the pulses can end only through the
    // stop.
    VibratorManager::StartContinuousVibration(1.0f, 1.0f, 10.0f, HapticKind::Light, nullptr);
    RunFrames(10);
    VibratorManager::StopContinuousVibration();
    // Taken after the stop call, so the last check covers just the 60 frames that follow.
    const int beforeStop = pulses.Total();
    EXPECT_GE(beforeStop, 1);
    RunFrames(60);
    EXPECT_EQ(pulses.Total(), beforeStop);
}

TEST_F(VibratorManagerTest, ANewContinuousVibrationReplacesTheRunningOne) {
    UpdateManager::Instance();
    VibratorManager::StartContinuousVibration(1.0f, 1.0f, 10.0f, HapticKind::Light, nullptr);
    VibratorManager::StartContinuousVibration(1.0f, 1.0f, 10.0f, HapticKind::Medium, nullptr);
    RunFrames(30);
    // No frame runs between the two starts, so this also shows that a start by itself does not
    // pulse at once.
    EXPECT_EQ(pulses.Count(HapticKind::Light), 0);
    EXPECT_GE(pulses.Count(HapticKind::Medium), 1);
    VibratorManager::StopContinuousVibration();
}

TEST(VibratorManagerDeviceTest, WithoutAHapticsDeviceThereIsNoTapticEngine) {
    // There is no HapticsWorld here to install a recorder, so the device is set to null by hand.
    bt::Haptics::SetDevice(nullptr);
    EXPECT_FALSE(VibratorManager::IsTapticEngine());
}

}  // namespace
