/*
 * Checks how a sink made with LogRepeats::Counted folds repeated errors and warnings into a count,
 * while a default sink records them line by line. Lines go through the static bt::Log functions
 * and reach the sinks that exist at that moment, so a test builds its sink first and then logs.
 * Counts are held back until a flush, a round number of repeats, the arrival of a new sink or the
 * forgetting of a line writes them out.
 */
#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> LogTexts(const bt::MemoryLogSink& sink) {
    std::vector<std::string> texts;
    for (const auto& line : sink.Lines()) texts.push_back(line.text);
    return texts;
}

TEST(LogRepeatTest, AFaultLoggedEveryFrameIsShownOnceAndThenCounted) {
    bt::MemoryLogSink sink{bt::LogRepeats::Counted};
    // The totals belong to the static log rather than to the sink, so they are cleared for the
    // check against 298 to be exact.
    bt::Log::ResetCounts();
    for (int frame = 0; frame < 298; ++frame) bt::Log::Error("Prefabs/Piece: no such template");
    EXPECT_EQ(LogTexts(sink), (std::vector<std::string>{"Prefabs/Piece: no such template"}));
    EXPECT_EQ(bt::Log::Counts().error, 298) << "the counts still count every line";
    bt::Log::FlushRepeats();
    EXPECT_EQ(LogTexts(sink), (std::vector<std::string>{"Prefabs/Piece: no such template",
                                                        "Prefabs/Piece: no such template ... repeated 297 times"}));
    bt::Log::FlushRepeats();
    EXPECT_EQ(sink.Lines().size(), 2u) << "a count is said once";
    bt::Log::Error("Prefabs/Piece: no such template");
    EXPECT_EQ(sink.Lines().size(), 3u) << "after a flush the line is shown in full again";
}

TEST(LogRepeatTest, ALineRepeatedForeverIsCountedAtEveryPowerOfTenFromAThousand) {
    bt::MemoryLogSink sink{bt::LogRepeats::Counted};
    // The loop logs 100001 lines: one shown in full and 100000 repeats. The last repeat lands on a
    // reporting step, which leaves the flush below with nothing to add.
    for (int i = 0; i <= 100000; ++i) bt::Log::Warning("stuck");
    EXPECT_EQ(LogTexts(sink), (std::vector<std::string>{"stuck", "stuck ... repeated 1000 times",
                                                        "stuck ... repeated 10000 times",
                                                        "stuck ... repeated 100000 times"}));
    bt::Log::FlushRepeats();
    EXPECT_EQ(sink.Lines().size(), 4u) << "nothing new to count";
}

TEST(LogRepeatTest, InterleavedFaultsAreEachShownOnceAndInfoLinesAlways) {
    bt::MemoryLogSink sink{bt::LogRepeats::Counted};
    for (int frame = 0; frame < 3; ++frame) {
        bt::Log::Error("a broken");
        bt::Log::Warning("b odd");
        bt::Log::Warning("a broken");  // another level: another source
        bt::Log::Info("frame done");
    }
    bt::Log::FlushRepeats();
    EXPECT_EQ(LogTexts(sink), (std::vector<std::string>{
                                  "a broken", "b odd", "a broken", "frame done", "frame done", "frame done",
                                  "a broken ... repeated 2 times", "b odd ... repeated 2 times",
                                  "a broken ... repeated 2 times"}));
    // Entries 0 to 5 are the lines shown in full, so the counts start at 6 and keep the level of
    // the line they count.
    EXPECT_EQ(sink.Lines()[6].level, bt::LogLevel::Error);
    EXPECT_EQ(sink.Lines()[8].level, bt::LogLevel::Warning);
}

TEST(LogRepeatTest, ManyDistinctFaultsAreAllShownAndAForgottenOneIsCountedBeforeItGoes) {
    bt::MemoryLogSink sink{bt::LogRepeats::Counted};
    bt::Log::Error("first");
    bt::Log::Error("first");
    for (int i = 0; i < 100; ++i) bt::Log::Error("fault " + std::to_string(i));
    // One line for the first fault, 100 for the distinct ones and one for the count of the
    // forgotten fault make 102.
    EXPECT_EQ(sink.Lines().size(), 102u);
    EXPECT_EQ(sink.Lines()[1].text, "fault 0");
    EXPECT_TRUE(sink.Contains("first ... repeated 1 time"));
}

TEST(LogRepeatTest, ANewSinkSeesTheFirstLineInFullAndARecorderEveryLine) {
    bt::MemoryLogSink earlier{bt::LogRepeats::Counted};
    bt::Log::Error("shared fault");
    bt::Log::Error("shared fault");
    // Adding a sink writes the pending count to the earlier one and starts afresh, so the next
    // line appears in full in both.
    bt::MemoryLogSink later{bt::LogRepeats::Counted};
    bt::Log::Error("shared fault");
    EXPECT_EQ(LogTexts(later), (std::vector<std::string>{"shared fault"}));
    EXPECT_EQ(LogTexts(earlier),
              (std::vector<std::string>{"shared fault", "shared fault ... repeated 1 time", "shared fault"}));
    bt::MemoryLogSink recorder;
    bt::Log::Error("shared fault");
    bt::Log::Error("shared fault");
    EXPECT_EQ(LogTexts(recorder), (std::vector<std::string>{"shared fault", "shared fault"})) << "a recorder hears every line";
}

}  // namespace
