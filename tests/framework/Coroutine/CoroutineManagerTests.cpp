/*
 * Drives the coroutine manager with scripted routines and compares the exact order of their steps.
 * A routine writes its name and the number of the current walk into the fixture's list, and a walk
 * is one call of UpdateCoroutine, so "B2" means that B stepped in the second walk. Hooks run
 * inside a step and start or stop routines while the manager is going through its list. Routines
 * keep references to the fixture's list and counter, and so have to be gone before the next test.
 */
#include "framework/Coroutine/CoroutineManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/Coroutine/WaitForFrame.h"
#include "platform/core/Statics.h"

namespace ZOLVEK::Coroutine {
namespace {

using Steps = std::vector<std::string>;

// Yields `yields` times, each time `wait` (nullptr: a value that is no wait), then ends. Every step
// is written down as name and walk, e.g. "A3", before its hook runs.
class ScriptedRoutine final : public IRoutine {
public:
    ScriptedRoutine(Steps& steps, const int& walk, std::string name, int yields, IWait* wait,
                    std::function<void()> onStep)
        : steps(steps),
          walk(walk),
          name(std::move(name)),
          yields(yields),
          wait(wait),
          onStep(std::move(onStep)) {}

    bool MoveNext() override {
        steps.push_back(name + std::to_string(walk));
        if (onStep) onStep();
        // The check comes after recording, so a routine takes one step more than it yields: with
        // yields = 2 the results are true, true, false and three steps are written.
        if (done == yields) return false;
        ++done;
        current = wait;
        return true;
    }
    IWait* Current() const override { return current; }

private:
    Steps& steps;
    // A reference, so a step is labelled with the walk it happens in and not with the walk that
    // was current at the start.
    const int& walk;
    std::string name;
    int yields;
    int done = 0;
    IWait* wait;
    IWait* current = nullptr;
    std::function<void()> onStep;
};

class CoroutineManagerTest : public ::testing::Test {
protected:
    void TearDown() override { bt::Statics::ResetAll(); }

    static CoroutineManager& Runner() { return *CoroutineManager::Instance(); }

    std::shared_ptr<Coroutine> Start(std::string name, int yields, IWait* wait = nullptr,
                                     std::function<void()> onStep = {}) {
        return Runner().Start(
            std::make_unique<ScriptedRoutine>(steps, walk, std::move(name), yields, wait, std::move(onStep)));
    }

    void Walk(int count = 1) {
        for (int i = 0; i < count; ++i) {
            // Counted before the update, so steps of the first update carry the number 1.
            ++walk;
            Runner().UpdateCoroutine();
        }
    }

    Steps steps;
    int walk = 0;
};

TEST_F(CoroutineManagerTest, FirstStepComesWithTheNextWalkNotWithStart) {
    Start("A", 5);
    EXPECT_TRUE(steps.empty());
    Walk();
    EXPECT_EQ(steps, Steps({"A1"}));
}

TEST_F(CoroutineManagerTest, RoutineYieldingNoWaitGoesOnAtEveryWalkUntilItEnds) {
    Start("A", 2);
    Walk(5);
    EXPECT_EQ(steps, Steps({"A1", "A2", "A3"}));
}

TEST_F(CoroutineManagerTest, RoutineGoesOnInTheWalkWhereItsWaitIsOver) {
    // The wait is handed over as a raw pointer and must outlive the walks. It is yielded in walk 1
    // and ticked in walks 2, 3 and 4; the third tick ends it and the step follows in that same
    // walk, giving "A4".
    WaitForFrame wait(3);
    Start("A", 1, &wait);
    Walk(6);
    EXPECT_EQ(steps, Steps({"A1", "A4"}));
}

TEST_F(CoroutineManagerTest, EndingRoutineDoesNotKeepLaterOnesFromTheirStepInTheSameWalk) {
    Start("A", 0);
    Start("B", 1);
    Start("C", 3);
    // A ends in walk 1 and B in walk 2. If dropping an entry made the manager skip its neighbour,
    // "B1" or "C2" would be absent.
    Walk(3);
    EXPECT_EQ(steps, Steps({"A1", "B1", "C1", "B2", "C2", "C3"}));
}

struct StartedDuringStepCase {
    const char* name;
    int starterYields;
    Steps expected;
};

class CoroutineManagerStartDuringStepTest : public CoroutineManagerTest,
                                            public ::testing::WithParamInterface<StartedDuringStepCase> {};

// The starter is the last routine in the list, and in one case it is dropped in the very step
// that appends the new one.
TEST_P(CoroutineManagerStartDuringStepTest, RoutineStartedDuringAStepIsReachedInTheSameWalk) {
    bool started = false;
    Start("A", GetParam().starterYields, nullptr, [&] {
        // The hook runs again at each further step of A, so the flag keeps a second B from being
        // started.
        if (!std::exchange(started, true)) Start("B", 1);
    });
    Walk(2);
    EXPECT_EQ(steps, GetParam().expected);
}

// With 0 yields A is dropped in walk 1 right after appending B, yet B1 still falls in that walk.
// With 3 yields both go on, and B, which yields once, ends with B2.
INSTANTIATE_TEST_SUITE_P(StarterEndsOrGoesOn, CoroutineManagerStartDuringStepTest,
                         ::testing::Values(StartedDuringStepCase{"StarterEnds", 0, {"A1", "B1", "B2"}},
                                           StartedDuringStepCase{
                                               "StarterGoesOn", 3, {"A1", "B1", "A2", "B2"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoroutineManagerTest, StopDropsTheRoutineAtItsNextVisitWithoutAStep) {
    auto a = Start("A", 5);
    auto b = Start("B", 5);
    Start("C", 5);
    // Stopped before its first walk, so A leaves no entry, while B, stopped after walk 1, leaves
    // just "B1".
    Runner().Stop(a);
    Walk();
    Runner().Stop(b);
    Walk(2);
    EXPECT_EQ(steps, Steps({"B1", "C1", "C2", "C3"}));
}

TEST_F(CoroutineManagerTest, RoutineStoppedByAnEarlierOneIsNotSteppedInThatWalk) {
    std::shared_ptr<Coroutine> b;
    Start("A", 5, nullptr, [&] {
        // b is captured by reference because it is assigned after A has started. A is visited
        // first, so the stop in walk 2 comes before B's turn and "B2" is missing.
        if (walk == 2) Runner().Stop(b);
    });
    b = Start("B", 5);
    Walk(3);
    EXPECT_EQ(steps, Steps({"A1", "B1", "A2", "A3"}));
}

TEST_F(CoroutineManagerTest, RoutineStoppedThroughItsHandleIsDroppedWithoutAStep) {
    auto a = Start("A", 5);
    Start("B", 5);
    Walk();
    a->Stop();
    EXPECT_FALSE(a->Step());
    Walk();
    EXPECT_EQ(steps, Steps({"A1", "B1", "B2"}));
}

TEST_F(CoroutineManagerTest, RoutineThatStopsItselfAndEndsInTheSameStepLeavesTheOthersRunning) {
    std::shared_ptr<Coroutine> a;
    // The hook reads a when the step runs. Start takes no step, so the handle is already assigned
    // by then.
    a = Start("A", 0, nullptr, [&] { Runner().Stop(a); });
    Start("B", 5);
    Walk(2);
    // A was dropped in walk 1; stopping its old handle again must leave B in the list.
    Runner().Stop(a);
    Walk();
    EXPECT_EQ(steps, Steps({"A1", "B1", "B2", "B3"}));
}

}  // namespace
}  // namespace ZOLVEK::Coroutine
