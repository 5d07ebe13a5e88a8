// The web page's input translations, which need no browser: key codes, fingers, the text box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend/web/FingerMap.h"
#include "platform/backend/web/TextBoxSync.h"
#include "platform/backend/web/WebKeys.h"
#include "platform/input/Input.h"

namespace {

using bt::Input;
using bt::Key;
using bt::web::FingerMap;
using bt::web::FingerPhase;

TEST(WebKeysTest, KeyboardEventCodesNameTheKeysByTheirPlace) {
    const std::pair<const char*, Key> known[] = {
        {"KeyA", Key::A},          {"KeyZ", Key::Z},           {"Digit0", Key::Alpha0},
        {"Digit7", Key::Alpha7},   {"Numpad4", Key::Keypad4},  {"F12", Key::F12},
        {"Enter", Key::Return},    {"NumpadEnter", Key::KeypadEnter}, {"Backspace", Key::Backspace},
        {"ArrowLeft", Key::LeftArrow}, {"ShiftRight", Key::RightShift}, {"Equal", Key::Equals},
    };
    for (const auto& [code, key] : known) EXPECT_EQ(bt::web::KeyFromCode(code), key) << code;
    for (const char* unknown : {"", "Key", "KeyAA", "Keya", "Digit", "Digit10", "NumpadX", "MetaLeft", "a", "1"})
        EXPECT_FALSE(bt::web::KeyFromCode(unknown).has_value()) << unknown;
}

TEST(FingerMapTest, FirstFingerDrivesThePointerAndLaterOnesAreTouches) {
    Input input;
    FingerMap fingers;
    fingers.Apply(FingerPhase::Down, 17, {10, 20}, input);
    fingers.Apply(FingerPhase::Down, 4, {300, 400}, input);
    EXPECT_TRUE(input.PointerWentDown());
    EXPECT_EQ(input.PointerPosition(), (bt::Vector2{10, 20}));
    ASSERT_EQ(input.TouchCount(), 2);  // the pointer shows as finger 0, the second finger as 1
    EXPECT_EQ(input.GetTouch(1).fingerId, 1);

    input.BeginFrame();
    fingers.Apply(FingerPhase::Move, 17, {15, 25}, input);
    fingers.Apply(FingerPhase::Move, 4, {310, 390}, input);
    fingers.Apply(FingerPhase::Up, 17, {16, 26}, input);
    EXPECT_TRUE(input.PointerWentUp());
    EXPECT_EQ(input.PointerPosition(), (bt::Vector2{16, 26}));
    EXPECT_EQ(fingers.FingersDown(), 1);

    // With the pointer free again, the next finger down takes it, while finger 1 stays a touch.
    input.BeginFrame();
    fingers.Apply(FingerPhase::Down, 9, {50, 60}, input);
    EXPECT_TRUE(input.PointerWentDown());
    EXPECT_EQ(fingers.FingersDown(), 2);
}

TEST(FingerMapTest, UnknownFingersAreIgnoredAndACancelledPointerLetsGoWhereItWas) {
    Input input;
    FingerMap fingers;
    fingers.Apply(FingerPhase::Move, 3, {1, 1}, input);
    fingers.Apply(FingerPhase::Up, 3, {1, 1}, input);
    EXPECT_FALSE(input.PointerHeld());
    EXPECT_EQ(input.TouchCount(), 0);

    fingers.Apply(FingerPhase::Down, 3, {5, 5}, input);
    input.BeginFrame();
    fingers.Apply(FingerPhase::Cancel, 3, {900, 900}, input);
    EXPECT_TRUE(input.PointerWentUp());
    EXPECT_EQ(input.PointerPosition(), (bt::Vector2{5, 5}));
    EXPECT_EQ(fingers.FingersDown(), 0);
}

// What the field would hold after the frames the sync sends, applied as InputField does: a frame's
// typed text first, then its Backspaces.
struct FieldModel {
    std::string text;
    void Take(const Input& input) {
        text.append(input.TypedText());
        for (const bt::KeyEvent& event : input.KeyEvents()) {
            if (!event.down || event.key != Key::Backspace || text.empty()) continue;
            while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
            if (!text.empty()) text.pop_back();
        }
    }
};

TEST(TextBoxSyncTest, TheFieldReachesTheBoxValueWhateverWasEditedWhere) {
    struct Case {
        const char* start;
        const char* box;
        int frames;  // until the field holds the box's value
    };
    const Case cases[] = {
        {"", "Main Street", 1},
        {"Main", "Main Street", 1},
        {"Main Street", "Main", 1},
        {"Main Street", "Mian Street", 2},  // an edit in the middle: take back to "M", then type
        {"Main Street", "", 1},
        {"大街", "大道", 2},                 // characters of three bytes, differing in one
        {"ni", "你", 2},                     // an input method replacing its letters
        {"\xe5\xa4\xa7", "\xe5\xa4\xa9", 2},  // agreement ends inside a character: it goes whole
    };
    for (const Case& c : cases) {
        bt::web::TextBoxSync sync;
        sync.Start(c.start);
        FieldModel field{c.start};
        int frames = 0;
        bool level = false;
        while (!level && frames < 5) {
            Input input;
            level = sync.Step(c.box, input);
            field.Take(input);
            ++frames;
        }
        EXPECT_EQ(field.text, c.box) << c.start << " -> " << c.box;
        EXPECT_EQ(sync.Sent(), c.box) << c.start << " -> " << c.box;
        EXPECT_EQ(frames, c.frames) << c.start << " -> " << c.box;
    }
}

}  // namespace
