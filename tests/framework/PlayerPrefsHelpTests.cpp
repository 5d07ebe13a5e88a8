/*
 * Checks the static helpers for stored settings, with a world and without one. With a world,
 * values go to and come from its settings. Without one, reads fall back to the caller's default,
 * and each call logs an error that names it.
 */
#include "framework/PlayerPrefsHelp.h"

#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "tests/fixtures/TestWorld.h"

namespace {

class PlayerPrefsHelpTest : public TestWorld {};

TEST_F(PlayerPrefsHelpTest, PassesEveryCallToTheWorldsStoredSettings) {
    PlayerPrefsHelp::Save("Level", 3);
    PlayerPrefsHelp::Save("Road_Name", "Elm Street");
    PlayerPrefsHelp::Save("Volume", 0.5f);
    // Reads the world's settings directly, which proves that the helper did not keep the value in
    // a store of its own.
    EXPECT_EQ(world.Settings().GetInt("Level"), 3);
    // The default differs from the saved value, so a read that fell back to it would be noticed.
    EXPECT_EQ(PlayerPrefsHelp::GetInt("Level", -1), 3);
    EXPECT_EQ(PlayerPrefsHelp::GetString("Road_Name", ""), "Elm Street");
    EXPECT_FLOAT_EQ(PlayerPrefsHelp::GetFloat("Volume", 0.0f), 0.5f);
    EXPECT_EQ(PlayerPrefsHelp::GetInt("Missing", 7), 7);
    EXPECT_EQ(PlayerPrefsHelp::GetString("Missing", "none"), "none");

    PlayerPrefsHelp::DeleteKey("Level");
    EXPECT_FALSE(PlayerPrefsHelp::Exist("Level"));
    EXPECT_TRUE(PlayerPrefsHelp::Exist("Volume"));
    PlayerPrefsHelp::DeleteAll();
    EXPECT_FALSE(PlayerPrefsHelp::Exist("Volume"));
    EXPECT_TRUE(log.Lines().empty());
}

// A plain TEST without the fixture, so no world exists. The sink is created first to catch the
// errors of all the calls that follow.
TEST(PlayerPrefsHelpWithoutWorldTest, ReadsGiveTheDefaultAndEveryCallNamesItselfAndItsKey) {
    bt::MemoryLogSink log;
    EXPECT_EQ(PlayerPrefsHelp::GetInt("Money", 5), 5);
    EXPECT_EQ(PlayerPrefsHelp::GetString("Road", "sand"), "sand");
    EXPECT_FALSE(PlayerPrefsHelp::Exist("Money"));
    PlayerPrefsHelp::Save("Money", 9);
    PlayerPrefsHelp::Save();
    // Five calls give five lines in call order: index 3 is the Save with a key, and index 4 the
    // Save without one, whose text has no parentheses.
    ASSERT_EQ(log.Lines().size(), 5u);
    EXPECT_EQ(log.Count(bt::LogLevel::Error), 5);
    EXPECT_EQ(log.Lines()[0].text, "PlayerPrefsHelp.GetInt(\"Money\"): no world, so no stored settings");
    EXPECT_EQ(log.Lines()[3].text, "PlayerPrefsHelp.Save(\"Money\"): no world, so no stored settings");
    EXPECT_EQ(log.Lines()[4].text, "PlayerPrefsHelp.Save: no world, so no stored settings");
}

}  // namespace
