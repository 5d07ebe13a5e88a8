/*
 * Checks that haptic pulses go to whichever device is plugged in and nowhere when there is none.
 * The plugged device is state shared by the whole program, so a recorder stands in for hardware
 * and a world bounds how long it stays plugged in: ending the world unplugs it.
 */
#include "platform/haptics/Haptics.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/core/World.h"
#include "platform/haptics/HapticsRecorder.h"

namespace {

TEST(HapticsTest, PulsesReachThePluggedDeviceAndAreCountedPerKind) {
    bt::World world;
    bt::HapticsRecorder recorder;
    bt::Haptics::Play(bt::HapticKind::Light);  // nothing plugged in: dropped
    bt::Haptics::SetDevice(&recorder);
    EXPECT_EQ(bt::Haptics::Device(), &recorder);
    for (bt::HapticKind kind : {bt::HapticKind::Soft, bt::HapticKind::Light, bt::HapticKind::Soft})
        bt::Haptics::Play(kind);

    EXPECT_EQ(recorder.Count(bt::HapticKind::Light), 1);
    EXPECT_EQ(recorder.Count(bt::HapticKind::Medium), 0);
    EXPECT_EQ(recorder.Count(bt::HapticKind::Soft), 2);
    EXPECT_EQ(recorder.Total(), 3);
    recorder.Clear();
    EXPECT_EQ(recorder.Total(), 0);

    // The recorder is declared after the world and is destroyed first, so it is unplugged here
    // while it still exists.
    bt::Haptics::SetDevice(nullptr);
    bt::Haptics::Play(bt::HapticKind::Medium);
    EXPECT_EQ(recorder.Total(), 0);
}

TEST(HapticsTest, TheEndOfAWorldUnplugsTheDevice) {
    bt::HapticsRecorder recorder;
    // The optional lets the test end the world at a chosen point while the recorder is still
    // alive.
    std::optional<bt::World> world(std::in_place);
    bt::Haptics::SetDevice(&recorder);
    world.reset();
    EXPECT_EQ(bt::Haptics::Device(), nullptr);

    world.emplace();
    bt::Haptics::SetDevice(&recorder);
    world.reset();
    EXPECT_EQ(bt::Haptics::Device(), nullptr) << "each new device arms the unplugging again";
}

TEST(HapticsTest, KindsHaveTheNamesOfTheStateReport) {
    ASSERT_EQ(bt::kHapticKinds.size(), 3u);
    EXPECT_EQ(bt::HapticKindName(bt::kHapticKinds[0]), "light");
    EXPECT_EQ(bt::HapticKindName(bt::kHapticKinds[1]), "medium");
    EXPECT_EQ(bt::HapticKindName(bt::kHapticKinds[2]), "soft");
}

}  // namespace
