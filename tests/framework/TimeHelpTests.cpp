/*
 * Checks timers that run as coroutines: delays, repeats, waits for a condition, and End, which
 * runs an action once another timer has finished. Time moves only through Walk, one coroutine
 * update per step, so expected times are written as walk numbers. Tests start a timer, often
 * attach WatchEnd to its id, then walk and compare the recorded numbers. Ids and running timers
 * are static state shared by all tests, so they are reset after each one.
 */
#include "framework/TimeHelp.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "framework/Coroutine/CoroutineManager.h"
#include "platform/core/Statics.h"
#include "platform/log/Log.h"

namespace {

using Events = std::vector<std::string>;
using Walks = std::vector<int>;

class TimeHelpTest : public ::testing::Test {
protected:
    // Several tests expect the first id to be 0, which holds only if the previous test left no
    // timers behind. Some timers are still running when their test ends.
    void TearDown() override { bt::Statics::ResetAll(); }

    void Walk(int count = 1) {
        for (int i = 0; i < count; ++i) {
            // Counted up before the update, so a callback in the first update sees walk 1.
            ++walk;
            ZOLVEK::Coroutine::CoroutineManager::Instance()->UpdateCoroutine();
        }
    }

    // A callback that writes down the walk it runs in.
    std::function<void()> MarkIn(Walks& walks) {
        // The list is held by reference and must outlive the last walk that can run the callback.
        // The walk number is read when the callback runs, not when it is made.
        return [this, &walks] { walks.push_back(walk); };
    }

    // The walk in which timer `id` is seen finished, through an End that looks every walk.
    void WatchEnd(int id) { TimeHelp::End(id, MarkIn(endWalks), 0.0f); }

    int walk = 0;
    Walks endWalks;
};

struct DelayCase {
    const char* name;
    float time;
    int fireWalk;
};

class TimeHelpDelayTest : public TimeHelpTest, public ::testing::WithParamInterface<DelayCase> {};

// The first step only arms the wait, so the walk count is the tick count plus one.
TEST_P(TimeHelpDelayTest, FiresOnceAtTheWalkAfterItsTicks) {
    Walks fired;
    TimeHelp::Delay(nullptr, MarkIn(fired), GetParam().time);
    // Goes well past the longest case, at walk 152, so a timer that fired again would add a second
    // entry.
    Walk(200);
    EXPECT_EQ(fired, Walks({GetParam().fireWalk}));
}

// Half a second is 25 ticks of 0.02 and fires in walk 26. One second fires in 52 and three in 152,
// a tick later than 50 and 150 ticks would give, so don't work out these numbers by plain
// division. A delay of zero still waits until walk 2.
INSTANTIATE_TEST_SUITE_P(Lengths, TimeHelpDelayTest,
                         ::testing::Values(DelayCase{"Zero", 0.0f, 2}, DelayCase{"OneStep", 0.02f, 2},
                                           DelayCase{"HalfSecond", 0.5f, 26},
                                           DelayCase{"OneSecond", 1.0f, 52},
                                           DelayCase{"ThreeSeconds", 3.0f, 152}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CountedCase {
    const char* name;
    int time;
    float wait;
    Events calls;
    int endWalk;
};

class TimeHelpCountedRepeatTest : public TimeHelpTest, public ::testing::WithParamInterface<CountedCase> {};

TEST_P(TimeHelpCountedRepeatTest, CallsCountingDownAndFinishesAfterOneMorePause) {
    Events calls;
    // The callback is given the number of calls left, counting itself, and "2@26" means 2 left in
    // walk 26.
    const int id = TimeHelp::Repeat(
        nullptr, [&](int left) { calls.push_back(std::to_string(left) + "@" + std::to_string(walk)); },
        GetParam().time, GetParam().wait);
    WatchEnd(id);
    Walk(100);
    EXPECT_EQ(calls, GetParam().calls);
    EXPECT_EQ(endWalks, Walks({GetParam().endWalk}));
}

// Unlike Delay, the first call comes in walk 1 with no pause before it. With half-second pauses
// the calls fall in walks 1, 26 and 51, and the pause after the last one moves the finish to 76.
// Zero or a negative count finishes in walk 1 without a call.
INSTANTIATE_TEST_SUITE_P(
    Counts, TimeHelpCountedRepeatTest,
    ::testing::Values(CountedCase{"ThreeWithHalfSecondPauses", 3, 0.5f, {"3@1", "2@26", "1@51"}, 76},
                      CountedCase{"TwoWithoutPause", 2, 0.0f, {"2@1", "1@2"}, 3},
                      CountedCase{"Zero", 0, 0.5f, {}, 1}, CountedCase{"Negative", -2, 0.5f, {}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

struct PredicateCase {
    const char* name;
    float wait;
    Events events;
    int endWalk;
};

class TimeHelpPredicateRepeatTest : public TimeHelpTest,
                                    public ::testing::WithParamInterface<PredicateCase> {};

TEST_P(TimeHelpPredicateRepeatTest, AsksBeforeEveryCallAndEndsAtTheFirstNo) {
    Events events;
    int asks = 0;
    const int id = TimeHelp::Repeat(
        nullptr, [&] { events.push_back("call" + std::to_string(walk)); },
        [&] {
            events.push_back("ask" + std::to_string(walk));
            // Answers yes, yes, no, so there are three questions and two calls.
            return ++asks <= 2;
        },
        GetParam().wait);
    WatchEnd(id);
    Walk(100);
    EXPECT_EQ(events, GetParam().events);
    EXPECT_EQ(endWalks, Walks({GetParam().endWalk}));
}

// The timer finishes in the walk of the refusal, 3 or 51, with no closing pause, unlike the
// counted repeat.
INSTANTIATE_TEST_SUITE_P(
    Pauses, TimeHelpPredicateRepeatTest,
    ::testing::Values(PredicateCase{"OncePerWalk", 0.0f, {"ask1", "call1", "ask2", "call2", "ask3"}, 3},
                      PredicateCase{"HalfSecond", 0.5f, {"ask1", "call1", "ask26", "call26", "ask51"}, 51}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimeHelpTest, RepeatWhileTrueCallsEveryWalkAndNeverFinishes) {
    Walks calls;
    const int id = TimeHelp::Repeat(nullptr, MarkIn(calls), true, 0.0f);
    WatchEnd(id);
    Walk(100);
    EXPECT_EQ(calls.size(), 100u);
    EXPECT_TRUE(endWalks.empty());
    // The next id is one higher, which shows that the endless timer still holds its own.
    EXPECT_EQ(TimeHelp::Delay(nullptr, nullptr, 0.0f), id + 1);
}

TEST_F(TimeHelpTest, RepeatWhileFalseFinishesAtItsFirstStepWithoutACall) {
    Walks calls;
    WatchEnd(TimeHelp::Repeat(nullptr, MarkIn(calls), false, 0.0f));
    Walk(5);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(endWalks, Walks({1}));
}

TEST_F(TimeHelpTest, WaitAsksFromTheWalkAfterItsFirstStepAndFinishesWhenTrue) {
    Walks asks;
    // The first step, in walk 1, asks nothing. The questions come in walks 2, 3 and 4, and the
    // third is answered with true, so the timer ends in walk 4.
    const int id = TimeHelp::Wait(nullptr, [&] {
        asks.push_back(walk);
        return asks.size() == 3;
    });
    WatchEnd(id);
    Walk(10);
    EXPECT_EQ(asks, Walks({2, 3, 4}));
    EXPECT_EQ(endWalks, Walks({4}));
}

struct AbsentCase {
    const char* name;
    // A function rather than an id, so that the timer starts inside the test, after its log sink
    // exists, and not while the list of cases is built.
    std::function<int()> start;
    int endWalk;
    bool warns;
};

class TimeHelpAbsentCallbackTest : public TimeHelpTest, public ::testing::WithParamInterface<AbsentCase> {};

TEST_P(TimeHelpAbsentCallbackTest, TimerWithoutCallbackStillFinishes) {
    bt::MemoryLogSink log;
    WatchEnd(GetParam().start());
    Walk(10);
    EXPECT_EQ(endWalks, Walks({GetParam().endWalk}));
    EXPECT_EQ(log.Count(bt::LogLevel::Warning), GetParam().warns ? 1 : 0);
}

// A missing action is skipped quietly and the timer keeps its usual length: a count of 2 without
// pause still ends in walk 3. A missing predicate gives one warning and ends the timer, in walk 1
// for Repeat and walk 2 for Wait.
INSTANTIATE_TEST_SUITE_P(
    Timers, TimeHelpAbsentCallbackTest,
    ::testing::Values(
        AbsentCase{"DelayAction", [] { return TimeHelp::Delay(nullptr, nullptr, 0.0f); }, 2, false},
        AbsentCase{"CountedAction", [] { return TimeHelp::Repeat(nullptr, nullptr, 2, 0.0f); }, 3, false},
        AbsentCase{"PredicateAction",
                   [] {
                       // Shared ownership keeps the count alive after this lambda returns, and
                       // copies of the predicate go on using the same count. It says yes three
                       // times, so the timer ends in walk 4.
                       auto asks = std::make_shared<int>(0);
                       return TimeHelp::Repeat(
                           nullptr, nullptr, [asks] { return ++*asks < 4; }, 0.0f);
                   },
                   4, false},
        AbsentCase{"RepeatPredicate",
                   [] {
                       return TimeHelp::Repeat(
                           nullptr, [] {}, std::function<bool()>(), 0.0f);
                   },
                   1, true},
        AbsentCase{"WaitPredicate", [] { return TimeHelp::Wait(nullptr, nullptr); }, 2, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimeHelpTest, FinishedIdsAreReusedLowestFirstAtTheNextDistribution) {
    EXPECT_EQ(TimeHelp::Delay(nullptr, nullptr, 0.0f), 0);
    EXPECT_EQ(TimeHelp::Delay(nullptr, nullptr, 100.0f), 1);
    EXPECT_EQ(TimeHelp::Delay(nullptr, nullptr, 0.0f), 2);
    // Ids 0 and 2 finish in walk 2 while 1 runs on, so the next timers get 0, then 2, and then the
    // new id 3.
    Walk(2);
    EXPECT_EQ(TimeHelp::Delay(nullptr, nullptr, 100.0f), 0);
    EXPECT_EQ(TimeHelp::Delay(nullptr, nullptr, 100.0f), 2);
    EXPECT_EQ(TimeHelp::Delay(nullptr, nullptr, 100.0f), 3);
}

TEST_F(TimeHelpTest, EndOfAFinishedIdNotYetClearedRunsAtItsFirstStepWithoutWarning) {
    bt::MemoryLogSink log;
    const int id = TimeHelp::Delay(nullptr, nullptr, 0.0f);
    Walk(2);
    // The timer finished in walk 2, but no new timer has been started since, so its id is still
    // known. End therefore doesn't warn and runs at its first step, in walk 3.
    WatchEnd(id);
    Walk(2);
    EXPECT_EQ(endWalks, Walks({3}));
    EXPECT_EQ(log.Count(bt::LogLevel::Warning), 0);
}

TEST_F(TimeHelpTest, EndKeepsAnIdReservedUntilItsEndActionRan) {
    const int id = TimeHelp::Delay(nullptr, nullptr, 0.0f);
    Walks ended;
    TimeHelp::End(id, MarkIn(ended), 1.0f);
    // The timer is done in walk 2, but End looked in walk 1 and looks again a second later, in
    // walk 52. Until then the id stays taken, and the 42 walks below reach exactly that point.
    Walk(10);
    EXPECT_NE(TimeHelp::Delay(nullptr, nullptr, 100.0f), id);
    Walk(42);
    EXPECT_EQ(ended, Walks({52}));
    EXPECT_EQ(TimeHelp::Delay(nullptr, nullptr, 100.0f), id);
}

struct EndLookCase {
    const char* name;
    float endWait;
    int endWalk;
};

class TimeHelpEndLookTest : public TimeHelpTest, public ::testing::WithParamInterface<EndLookCase> {};

// The End stands behind the timer in the list, so with no pause it sees the finish in that walk.
TEST_P(TimeHelpEndLookTest, EndRunsAtItsFirstLookAfterTheTimerFinished) {
    Walks fired;
    Walks ended;
    const int id = TimeHelp::Delay(nullptr, MarkIn(fired), 1.0f);
    // With half-second pauses End looks in walks 1, 26, 51 and 76. The timer finishes in 52, just
    // after a look, so the end action waits until 76.
    TimeHelp::End(id, MarkIn(ended), GetParam().endWait);
    Walk(200);
    EXPECT_EQ(fired, Walks({52}));
    EXPECT_EQ(ended, Walks({GetParam().endWalk}));
}

INSTANTIATE_TEST_SUITE_P(Pauses, TimeHelpEndLookTest,
                         ::testing::Values(EndLookCase{"EveryWalk", 0.0f, 52},
                                           EndLookCase{"HalfSecond", 0.5f, 76}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimeHelpTest, EndOfAnUnknownIdWarnsAndRunsAtItsFirstStepWithTheIdHeldTillThen) {
    bt::MemoryLogSink log;
    // No timer has id 0 yet. End warns but takes the id anyway, so the next timer gets 1, and 0 is
    // free again once End has run in walk 1.
    WatchEnd(0);
    EXPECT_TRUE(log.Contains("TimeHelp.End: id 0"));
    EXPECT_EQ(TimeHelp::Delay(nullptr, nullptr, 100.0f), 1);
    Walk();
    EXPECT_EQ(endWalks, Walks({1}));
    EXPECT_EQ(TimeHelp::Delay(nullptr, nullptr, 100.0f), 0);
}

TEST_F(TimeHelpTest, TimerStartedFromACallbackTakesItsFirstStepInTheSameWalk) {
    Walks inner;
    int innerId = -1;
    // The outer timer fires in walk 2 and the inner one takes its arming step in that same walk,
    // so it fires in 3 rather than 4. Its id is 1 because 0 is still taken while the outer
    // callback runs.
    TimeHelp::Delay(
        nullptr, [&] { innerId = TimeHelp::Delay(nullptr, MarkIn(inner), 0.0f); }, 0.0f);
    Walk(5);
    EXPECT_EQ(innerId, 1);
    EXPECT_EQ(inner, Walks({3}));
}

TEST_F(TimeHelpTest, ResetLeavesAnEmptyIdTable) {
    TimeHelp::Delay(nullptr, nullptr, 100.0f);
    // An End on the running timer makes the reset deal with an id that is both in use and waited
    // for. The second reset covers a lone timer, and numbering starts at 0 after both.
    TimeHelp::End(0, nullptr, 0.0f);
    bt::Statics::ResetAll();
    EXPECT_EQ(TimeHelp::Delay(nullptr, nullptr, 100.0f), 0);
    bt::Statics::ResetAll();
    EXPECT_EQ(TimeHelp::Delay(nullptr, nullptr, 100.0f), 0);
}

}  // namespace
