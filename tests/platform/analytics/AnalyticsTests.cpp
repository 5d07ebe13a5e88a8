/*
 * Records analytics events and checks where they end up: in memory without a data directory, and
 * also as JSON lines in a file once one is set. The calls are static, and the exact comparisons
 * need an event list that is empty when a test begins. DataPath must be set before the first event
 * that should reach the file.
 */
#include "platform/analytics/Analytics.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/files/DataPath.h"
#include "tests/fixtures/TestFiles.h"
#include "tests/fixtures/TestWorld.h"

namespace AnalyticsTests {

class AnalyticsTest : public TestWorld {};

TEST_F(AnalyticsTest, EventsStayInMemoryWithoutADataDirectory) {
    bt::Analytics::Initialize();
    bt::Analytics::SetCustomDimension01("new_user_tag");
    EXPECT_EQ(bt::Analytics::Events(),
              (std::vector<bt::AnalyticsEvent>{{"initialise", ""}, {"customDimension01", "new_user_tag"}}));
    EXPECT_EQ(bt::Analytics::LogFile(), "");
}

TEST_F(AnalyticsTest, EventsAreAppendedToTheLogOfTheDataDirectory) {
    const std::string folder = FreshTempPath("data");
    bt::DataPath::Set(folder);
    bt::Analytics::Initialize();
    bt::Analytics::SetCustomDimension01("new_user_tag");
    bt::Analytics::Initialize();
    // One JSON object per line, in call order. An event with an empty value has no "value" key,
    // and the second Initialize adds a line instead of restarting the file.
    EXPECT_EQ(ReadWholeFile(folder + "/analytics.jsonl"),
              "{\"event\":\"initialise\"}\n{\"event\":\"customDimension01\",\"value\":\"new_user_tag\"}\n"
              "{\"event\":\"initialise\"}\n");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AnalyticsTest, ALogThatCannotBeWrittenIsSaidAndTheEventKept) {
    const std::string blocker = FreshTempPath("file");
    { std::ofstream(blocker) << "a file, not a folder"; }
    // The data directory is a plain file here, so no log can be opened beneath it. The event must
    // still be kept in memory, with one warning.
    bt::DataPath::Set(blocker);
    bt::Analytics::Initialize();
    EXPECT_EQ(bt::Analytics::Events().size(), 1u);
    EXPECT_EQ(log.Count(bt::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("cannot append")) << log.Lines().front().text;
}

}  // namespace AnalyticsTests
