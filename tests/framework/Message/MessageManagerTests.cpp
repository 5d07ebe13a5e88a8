/*
 * Checks a message bus that keeps a list of handlers for each message type and calls them in turn
 * when a message is sent. Handlers made by Recorder write what they hear to heard, so a test
 * registers some, sends, and compares the list. A handler can report a failure, which ends that
 * send and is logged.
 */
#include "framework/Message/MessageManager.h"

#include <gtest/gtest.h>

#include <any>
#include <optional>
#include <string>
#include <vector>

#include "tests/fixtures/TestWorld.h"

namespace {

using ZOLVEK::Message::MessageManager;
using ZOLVEK::Message::Msg;
using ZOLVEK::Message::MsgDeletege;
using ZOLVEK::Message::MsgFailure;

class MessageManagerTest : public TestWorld {
protected:
    // A handler that records "<name>:<type>:<int data>" and fails when told to.
    MsgDeletege Recorder(const std::string& name, bool fails = false) {
        return MsgDeletege::Keyed(this, [this, name, fails](const Msg& msg) -> std::optional<MsgFailure> {
            // The pointer form of any_cast gives null on a type mismatch instead of throwing, and
            // such data is recorded as -1.
            const int* value = std::any_cast<int>(&msg.Data);
            heard.push_back(name + ":" + std::to_string(msg.Type) + ":" + std::to_string(value ? *value : -1));
            if (fails) return MsgFailure{"bad " + name, "at " + name};
            return std::nullopt;
        }, nextSlot++);
    }

    // Members are set up after the TestWorld base, so the base is complete by the time Instance is
    // called.
    MessageManager& bus = *MessageManager::Instance();
    std::vector<std::string> heard;
    // Every recorder has the same owner, this, so a fresh number keeps them distinct when one is
    // to be removed.
    int nextSlot = 0;
};

TEST_F(MessageManagerTest, HandlersOfATypeHearItsMessagesInRegistrationOrder) {
    bus.RegisterListener(7, Recorder("a"));
    bus.RegisterListener(7, Recorder("b"));
    bus.RegisterListener(8, Recorder("other"));
    bus.SendMsg(7, 42);
    EXPECT_EQ(heard, (std::vector<std::string>{"a:7:42", "b:7:42"}));
}

TEST_F(MessageManagerTest, UnknownTypesEmptyEntriesAndNullHandlersDoNothing) {
    bus.RegisterListener(1, nullptr);
    EXPECT_TRUE(bus.MsgMap.empty());
    bus.SendMsg(99, 1);
    const MsgDeletege handler = Recorder("a");
    bus.RegisterListener(3, handler);
    bus.RemoveListener(3, handler);
    bus.RemoveListener(4, handler);  // no entry
    // Counted before the next line, because operator[] would itself add a missing entry. Removing
    // the last handler leaves an empty list under its type, while registering null adds no entry.
    EXPECT_EQ(bus.MsgMap.count(3), 1u);
    EXPECT_TRUE(bus.MsgMap[3].empty());
    bus.SendMsg(3, 1);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(MessageManagerTest, AFailingHandlerStopsTheSendAndLogsOneError) {
    bus.RegisterListener(5, Recorder("first", true));
    bus.RegisterListener(5, Recorder("second"));
    bus.SendMsg(5, 1);
    EXPECT_EQ(heard, (std::vector<std::string>{"first:5:1"}));
    ASSERT_EQ(log.Count(bt::LogLevel::Error), 1);
    // The type comes first, then the failure's two texts, and then both texts again on lines of
    // their own.
    EXPECT_TRUE(log.Contains("SendMessage: \n5,\n bad first,\n at first,\n bad first\nat first"));
}

TEST_F(MessageManagerTest, AListenerRemovedDuringASendHearsThatMessageButNoLaterOne) {
    // Kept in a variable because the same handler is needed twice, to register it and to remove
    // it. It has slot 0, and the remover takes 100 to stay clear of it.
    const MsgDeletege late = Recorder("late");
    bus.RegisterListener(2, MsgDeletege::Keyed(this, [this, late](const Msg&) -> std::optional<MsgFailure> {
        heard.push_back("remover");
        bus.RemoveListener(2, late);
        return std::nullopt;
    }, 100));
    bus.RegisterListener(2, late);
    // The remover runs first and takes late off the list, yet late still hears message 1, as the
    // send in progress goes by the handlers it began with. Message 2 reaches the remover alone.
    bus.SendMsg(2, 1);
    bus.SendMsg(2, 2);
    EXPECT_EQ(heard, (std::vector<std::string>{"remover", "late:2:1", "remover"}));
}

TEST_F(MessageManagerTest, ClearForgetsEveryType) {
    bus.RegisterListener(1, Recorder("a"));
    bus.Clear();
    bus.SendMsg(1, 1);
    // Also shows that sending a type without handlers adds no entry for it.
    EXPECT_TRUE(bus.MsgMap.empty());
    EXPECT_TRUE(heard.empty());
}

}  // namespace
