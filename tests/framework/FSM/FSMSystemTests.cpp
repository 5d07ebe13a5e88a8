/*
 * Drives FSMSystem with behaviours that append each hook call to one shared journal, so a test can
 * compare the exact order of exits, enters and updates. The fixture gives each test a fresh
 * machine and journal. Refused operations are checked through the captured log lines as well as
 * through the map and state they leave behind.
 */
#include "framework/FSM/FSMSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/fixtures/TestWorld.h"

namespace {

// Writes each hook it hears into a shared list, under its name.
class JournalBehaviour : public FSMBehaviourBase {
public:
    JournalBehaviour(std::string name, std::vector<std::string>& journal) : name(std::move(name)), journal(journal) {}
    void OnEnter() override { journal.push_back(name + ".enter"); }
    void OnUpdate() override { journal.push_back(name + ".update"); }
    void OnExit() override { journal.push_back(name + ".exit"); }
    void OnRecycle() override { journal.push_back(name + ".recycle"); }

private:
    std::string name;
    std::vector<std::string>& journal;
};

class FSMSystemTest : public TestWorld {
protected:
    std::shared_ptr<JournalBehaviour> Make(const std::string& name) {
        auto made = std::make_shared<JournalBehaviour>(name, journal);
        made->Wake();
        return made;
    }

    // Declared before fsm and so destroyed after it: behaviours still held by the machine keep a
    // valid reference to the list.
    std::vector<std::string> journal;
    FSMSystem fsm;
};

TEST_F(FSMSystemTest, StartsInNoneWithoutBehaviour) {
    EXPECT_EQ(fsm.state, FSMState::None);
    EXPECT_EQ(fsm.behaviour(), nullptr);
    // A new machine already has one map entry, yet behaviour() is null.
    EXPECT_EQ(fsm.fsmMap.size(), 1u);
}

TEST_F(FSMSystemTest, AddingAStateTwiceKeepsTheFirstAndLogsPlainly) {
    auto first = Make("first");
    fsm.AddFSM(FSMState::Idle, first);
    fsm.AddFSM(FSMState::Idle, Make("second"));
    EXPECT_EQ(fsm.fsmMap[FSMState::Idle], first);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "Idle已经包含");
}

TEST_F(FSMSystemTest, RemovingWhatIsNotThereLogsAndKeepsTheState) {
    fsm.AddFSM(FSMState::Move, Make("move"));
    fsm.Transition(FSMState::Move);
    // Takes no argument and drops the entry of the current state. The state stays Move, so the
    // second call looks for Move again and logs its absence.
    fsm.RemoveFSM();
    EXPECT_EQ(fsm.behaviour(), nullptr);
    fsm.RemoveFSM();
    EXPECT_EQ(fsm.state, FSMState::Move);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "Move不包含");
}

TEST_F(FSMSystemTest, TransitionsExitTheOldBehaviourThenEnterTheNew) {
    fsm.AddFSM(FSMState::Idle, Make("idle"));
    fsm.AddFSM(FSMState::Move, Make("move"));
    fsm.Transition(FSMState::Idle);  // from None: only an enter
    fsm.Transition(FSMState::Move);
    fsm.Transition(FSMState::Move);  // to itself: out and in again
    fsm.behaviour()->OnUpdate();
    EXPECT_EQ(journal, (std::vector<std::string>{"idle.enter", "idle.exit", "move.enter", "move.exit",
                                                 "move.enter", "move.update"}));
}

TEST_F(FSMSystemTest, RecyclingClearsEveryBehaviourAndEmptiesTheMap) {
    auto idle = Make("idle");
    fsm.AddFSM(FSMState::Idle, idle);
    fsm.Transition(FSMState::Idle);
    // The local idle pointer keeps the behaviour alive, so its active flag can still be read once
    // the map is empty.
    fsm.OnRecycle();
    EXPECT_FALSE(idle->active);
    EXPECT_TRUE(fsm.fsmMap.empty());
    // Writes state directly, without Transition, to try the lookup for each value. The loop ends
    // on Move, which is why the RemoveFSM below reports Move.
    for (FSMState state : {FSMState::None, FSMState::Idle, FSMState::Move}) {
        fsm.state = state;
        EXPECT_EQ(fsm.behaviour(), nullptr) << FSMStateName(state);
    }
    fsm.RemoveFSM();
    EXPECT_TRUE(log.Contains("Move不包含"));
}

}  // namespace
