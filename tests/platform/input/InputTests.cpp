/*
 * Checks how input events become the state that a frame reads. Presses, moves, touches, keys and
 * text are fed into an Input, which is then queried. BeginFrame is the boundary: it drops down and
 * up edges, finished touches, key events and typed text, and keeps what is still held. Calling it
 * after feeding a frame's events would wipe them before they are read.
 */
#include "platform/input/Input.h"

#include <gtest/gtest.h>

#include "platform/log/Log.h"

namespace bt {
namespace {

struct PointerFlags {
    bool held;
    bool wentDown;
    bool wentUp;
};

// Compares the three flags together, since a press or a release has to change the right ones and
// leave the rest alone.
void ExpectPointer(const Input& input, PointerFlags expected) {
    EXPECT_EQ(input.PointerHeld(), expected.held);
    EXPECT_EQ(input.PointerWentDown(), expected.wentDown);
    EXPECT_EQ(input.PointerWentUp(), expected.wentUp);
}

TEST(InputTest, PointerGoesDownIsHeldThenGoesUpOverFrames) {
    Input input;
    input.BeginFrame();
    input.PointerPress({540, 700});
    ExpectPointer(input, {true, true, false});
    EXPECT_EQ(input.PointerPosition(), (Vector2{540, 700}));

    // The edge lasts one frame while the hold goes on, so wentDown is cleared and held is not.
    input.BeginFrame();
    ExpectPointer(input, {true, false, false});
    input.PointerPress({10, 10});  // still held: only a move
    ExpectPointer(input, {true, false, false});
    EXPECT_EQ(input.PointerPosition(), (Vector2{10, 10}));

    input.BeginFrame();
    input.PointerRelease();
    ExpectPointer(input, {false, false, true});

    input.BeginFrame();
    input.PointerRelease();  // nothing held: no second up
    ExpectPointer(input, {false, false, false});
}

TEST(InputTest, PressAndReleaseInOneFrameShowBothEdges) {
    Input input;
    input.BeginFrame();
    input.PointerPress({1, 2});
    input.PointerRelease();
    // A tap shorter than a frame would go unseen if the release cancelled the press, so both edges
    // stay set although nothing is held.
    ExpectPointer(input, {false, true, true});
    ASSERT_EQ(input.TouchCount(), 1);
    // The touch likewise stays readable as Ended until the next frame takes it away.
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    input.BeginFrame();
    ExpectPointer(input, {false, false, false});
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST(InputTest, PointerPressReadsAsFingerZeroThroughItsWholeLife) {
    Input input;
    input.BeginFrame();
    input.PointerMove({5, 5});  // hovering makes no touch
    EXPECT_EQ(input.PointerPosition(), (Vector2{5, 5}));
    EXPECT_EQ(input.TouchCount(), 0);

    input.PointerPress({100, 200});
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, Input::kPointerFingerId);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.GetTouch(0).position, (Vector2{100, 200}));

    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    input.PointerMove({110, 190});
    input.PointerMove({130, 180});
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    // Moves within a frame add up from where the finger stood when the frame began: from (100,
    // 200) by way of (110, 190) to (130, 180) gives (30, -20), not the last step of (20, -10).
    EXPECT_EQ(input.GetTouch(0).deltaPosition, (Vector2{30, -20}));

    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(input.GetTouch(0).deltaPosition, (Vector2{}));
    input.PointerRelease();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    // PointerRelease was given no position, so the touch ends where it last was.
    EXPECT_EQ(input.GetTouch(0).position, (Vector2{130, 180}));

    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST(InputTest, FingersKeepTheirOrderAndFinishedOnesLeaveNextFrame) {
    Input input;
    input.BeginFrame();
    input.TouchBegin(3, {10, 10});
    input.TouchBegin(7, {50, 50});
    input.TouchMove(3, {12, 14});  // moved in the frame it began: still begun
    input.TouchMove(9, {1, 1});    // never went down
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).fingerId, 3);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    // A touch still in Began measures its delta from where it went down: (12, 14) less (10, 10).
    EXPECT_EQ(input.GetTouch(0).deltaPosition, (Vector2{2, 4}));
    EXPECT_EQ(input.GetTouch(1).fingerId, 7);

    input.BeginFrame();
    input.TouchEnd(3, {20, 10});
    input.TouchCancel(7);
    input.TouchMove(7, {60, 60});  // a canceled finger no longer moves
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    // Ending carries a position and counts as the last movement, from (12, 14) to (20, 10).
    EXPECT_EQ(input.GetTouch(0).deltaPosition, (Vector2{8, -4}));
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Canceled);
    // Canceling carries no position, so the touch rests where it last was.
    EXPECT_EQ(input.GetTouch(1).position, (Vector2{50, 50}));

    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST(InputTest, TouchIndexOutOfRangeLogsAndReadsAsCanceled) {
    MemoryLogSink log;
    Input input;
    input.TouchBegin(1, {0, 0});
    // With one touch down, 0 is the one valid index: 1 is just past it and -1 is below it. Both
    // calls still return a touch that can be read, and each logs its own error.
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Canceled);
    EXPECT_EQ(input.GetTouch(-1).fingerId, -1);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains("touch 1"));
}

TEST(InputTest, KeyGoesDownIsHeldAndGoesUpOnLaterFrames) {
    Input input;
    input.BeginFrame();
    input.KeyPress(Key::Space);
    EXPECT_TRUE(input.GetKeyDown(Key::Space));
    EXPECT_TRUE(input.GetKey(Key::Space));
    EXPECT_FALSE(input.GetKeyUp(Key::Space));
    EXPECT_FALSE(input.GetKey(Key::A));

    input.BeginFrame();
    input.KeyPress(Key::Space);  // auto-repeat of a held key
    // A repeat must not raise the down edge again, or holding a key would act like pressing it
    // many times.
    EXPECT_FALSE(input.GetKeyDown(Key::Space));
    EXPECT_TRUE(input.GetKey(Key::Space));
    EXPECT_TRUE(input.KeyEvents().empty());

    input.BeginFrame();
    input.KeyRelease(Key::Space);
    EXPECT_TRUE(input.GetKeyUp(Key::Space));
    EXPECT_FALSE(input.GetKey(Key::Space));

    input.BeginFrame();
    EXPECT_FALSE(input.GetKeyUp(Key::Space));
    input.KeyRelease(Key::Space);  // not held
    EXPECT_TRUE(input.KeyEvents().empty());
}

TEST(InputTest, KeyEventsKeepArrivalOrderWithinAFrameAndClearNextFrame) {
    Input input;
    input.BeginFrame();
    input.KeyPress(Key::LeftShift);
    input.KeyPress(Key::A);
    input.KeyRelease(Key::A);
    input.KeyRelease(Key::LeftShift);
    input.KeyPress(Key::A);
    // A is pressed twice here, so the list carries what the per-key flags cannot: how often and in
    // which order things happened.
    const std::vector<std::pair<Key, bool>> expected = {
        {Key::LeftShift, true}, {Key::A, true}, {Key::A, false}, {Key::LeftShift, false}, {Key::A, true}};
    ASSERT_EQ(input.KeyEvents().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(input.KeyEvents()[i].key, expected[i].first) << i;
        EXPECT_EQ(input.KeyEvents()[i].down, expected[i].second) << i;
    }
    // Went both down and up in the frame, and down again at the end.
    EXPECT_TRUE(input.GetKeyDown(Key::A) && input.GetKeyUp(Key::A) && input.GetKey(Key::A));

    input.BeginFrame();
    EXPECT_TRUE(input.KeyEvents().empty());
    // The last press had no release, so A is still held although its events are gone.
    EXPECT_TRUE(input.GetKey(Key::A));
}

TEST(InputTest, TypedTextCollectsWithinAFrameAndClearsNextFrame) {
    Input input;
    input.BeginFrame();
    input.TypeText("Main ");
    input.TypeText("Straße");
    // The pieces are joined as they come with nothing put between them; the space is the first
    // piece's own.
    EXPECT_EQ(input.TypedText(), "Main Straße");
    input.BeginFrame();
    EXPECT_EQ(input.TypedText(), "");
}

}  // namespace
}  // namespace bt
