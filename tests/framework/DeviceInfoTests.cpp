/*
 * Checks how a screen is sorted into device types by height divided by width. The table feeds
 * sizes through the test world's screen and puts values on and just beside the bounds. Two further
 * tests show that the answer follows a resize and that, without a world, it falls back to Normal
 * with one error in the log.
 */
#include "framework/DeviceInfo.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/log/Log.h"
#include "tests/fixtures/TestWorld.h"

namespace {

using Device = DeviceInfo::DeviceType;

// Height comes first here, but SetSize takes the width first, so the test swaps the two when
// passing them on.
struct ScreenCase {
    const char* name;
    int height;
    int width;
    Device device;
};

class DeviceInfoTest : public TestWorld, public ::testing::WithParamInterface<ScreenCase> {};

// For example, 2048 / 1536 is about 1.33, between 1.3 and 1.4, and gives iPad; 2340 / 1080 is
// about 2.17, between 2.1 and 2.2, and gives iPhoneX. Landscape 1080 / 1920 is about 0.56, below
// all the bands, and gives Normal.
TEST_P(DeviceInfoTest, ClassifiesTheScreenByItsHeightToWidthRatio) {
    world.GetScreen().SetSize(GetParam().width, GetParam().height);
    EXPECT_EQ(DeviceInfo::CurrentDevice(), GetParam().device);
}

// Every bound is exclusive, so a ratio exactly on one falls through to Normal; only exactly 1.25 is Ads.
INSTANTIATE_TEST_SUITE_P(Screens, DeviceInfoTest,
                         ::testing::Values(ScreenCase{"Tablet2048x1536", 2048, 1536, Device::iPad},
                                           ScreenCase{"JustAbove1_3", 1301, 1000, Device::iPad},
                                           ScreenCase{"Exactly1_3", 1300, 1000, Device::Normal},
                                           ScreenCase{"JustBelow1_4", 1399, 1000, Device::iPad},
                                           ScreenCase{"Exactly1_4", 1400, 1000, Device::Normal},
                                           ScreenCase{"Phone1920x1080", 1920, 1080, Device::Normal},
                                           ScreenCase{"Exactly1_8", 1800, 1000, Device::Normal},
                                           ScreenCase{"JustAbove1_8", 1801, 1000, Device::AndroidNarrow},
                                           ScreenCase{"Phone2160x1080", 2160, 1080, Device::AndroidNarrow},
                                           ScreenCase{"Exactly2_1", 2100, 1000, Device::Normal},
                                           ScreenCase{"JustAbove2_1", 2101, 1000, Device::iPhoneX},
                                           ScreenCase{"Phone2340x1080", 2340, 1080, Device::iPhoneX},
                                           ScreenCase{"Exactly2_2", 2200, 1000, Device::Normal},
                                           ScreenCase{"JustAbove2_2", 2201, 1000, Device::SuperNarrow},
                                           ScreenCase{"Phone2400x1080", 2400, 1080, Device::SuperNarrow},
                                           ScreenCase{"Ads1000x800", 1000, 800, Device::Ads},
                                           ScreenCase{"JustBelow1_25", 1249, 1000, Device::Normal},
                                           ScreenCase{"JustAbove1_25", 1251, 1000, Device::Normal},
                                           ScreenCase{"Square", 1000, 1000, Device::Normal},
                                           ScreenCase{"Landscape", 1080, 1920, Device::Normal}),
                         [](const auto& info) { return std::string(info.param.name); });

// A fixture without parameters, since TEST_F cannot be used with the parameterised one above.
class DeviceInfoResizeTest : public TestWorld {};

TEST_F(DeviceInfoResizeTest, FollowsAResizedScreenAtOnce) {
    world.GetScreen().SetSize(1080, 1920);
    EXPECT_EQ(DeviceInfo::CurrentDevice(), Device::Normal);
    // The ratio goes from about 1.78 to about 1.33 within one world, so a result remembered from
    // the first call would fail here.
    world.GetScreen().SetSize(1536, 2048);
    EXPECT_EQ(DeviceInfo::CurrentDevice(), Device::iPad);
}

// Uses plain TEST so that no TestWorld exists. The sink is created before the call in order to
// catch its message.
TEST(DeviceInfoWithoutWorldTest, IsNormalAndSaysThereIsNoScreen) {
    bt::MemoryLogSink log;
    EXPECT_EQ(DeviceInfo::CurrentDevice(), Device::Normal);
    // An ASSERT, because the next line indexes the first entry and must not run on an empty log.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, bt::LogLevel::Error);
    EXPECT_TRUE(log.Contains("DeviceInfo.CurrentDevice"));
}

}  // namespace
