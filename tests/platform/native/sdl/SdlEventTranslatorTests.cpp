// SDL events as the game's input. Events are built by hand, so no display is needed.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <optional>
#include <tuple>

#include "platform/backend/sdl/SdlEventTranslator.h"

namespace {

using bt::Input;
using bt::Key;
using bt::Vector2;
using bt::sdl::WindowMetrics;

// Window size in units comes first, then drawable size in pixels. kPlain maps one to one, while
// kRetina has two pixels per unit both ways, so a conversion that forgets the scale passes with
// the first and fails with the second.
constexpr WindowMetrics kPlain{540, 960, 540, 960};
constexpr WindowMetrics kRetina{540, 960, 1080, 1920};

// Compares with gtest's few-ULP float tolerance, which absorbs rounding in the scaling but not a
// half-pixel slip.
void ExpectNear(Vector2 actual, Vector2 expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
}

struct WindowPointCase {
    WindowMetrics metrics;
    int x, y;
    Vector2 expected;
};

class WindowToScreenTest : public testing::TestWithParam<WindowPointCase> {};

TEST_P(WindowToScreenTest, FlipsYAndScalesToDrawablePixels) {
    const WindowPointCase& c = GetParam();
    ExpectNear(bt::sdl::WindowToScreen(c.x, c.y, c.metrics), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Corners, WindowToScreenTest,
                         testing::Values(WindowPointCase{kPlain, 0, 0, {0.5f, 959.5f}},
                                         WindowPointCase{kPlain, 539, 959, {539.5f, 0.5f}},
                                         WindowPointCase{kRetina, 0, 0, {1.0f, 1919.0f}},
                                         WindowPointCase{kRetina, 539, 959, {1079.0f, 1.0f}},
                                         // Drawable scaled unevenly (a fractional scale rounded apart).
                                         WindowPointCase{{100, 200, 150, 400}, 10, 50, {15.75f, 299.0f}}));

// The opposite direction, for a box instead of a point, so no half unit is added. The rectangle's
// y comes from the box's upper edge, as SDL counts down from the top: with kRetina, (1920 - 1800)
// / 2 = 60. Both calls describe the same window area and must give the same rectangle.
TEST(ScreenToWindowTest, AScreenBoxBecomesAWindowRectangleTopDown) {
    const SDL_Rect plain = bt::sdl::ScreenToWindow(bt::Rect::MinMaxRect(100, 800, 300, 900), kPlain);
    EXPECT_EQ(plain.x, 100);
    EXPECT_EQ(plain.y, 60) << "the box's top, 900 pixels up, is 60 units from the window's top";
    EXPECT_EQ(plain.w, 200);
    EXPECT_EQ(plain.h, 100);
    const SDL_Rect retina = bt::sdl::ScreenToWindow(bt::Rect::MinMaxRect(200, 1600, 600, 1800), kRetina);
    EXPECT_EQ(retina.x, 100);
    EXPECT_EQ(retina.y, 60);
    EXPECT_EQ(retina.w, 200);
    EXPECT_EQ(retina.h, 100);
}

// Finger coordinates run from 0 to 1 across the window, so they scale straight to the drawable
// size without the half unit that mouse positions get: 0.25 * 1080 = 270 and (1 - 0.75) * 1920 =
// 480.
TEST(TouchToScreenTest, NormalisedTopDownBecomesPixelsYUp) {
    ExpectNear(bt::sdl::TouchToScreen(0.0f, 0.0f, kRetina), {0.0f, 1920.0f});
    ExpectNear(bt::sdl::TouchToScreen(1.0f, 1.0f, kRetina), {1080.0f, 0.0f});
    ExpectNear(bt::sdl::TouchToScreen(0.25f, 0.75f, kRetina), {270.0f, 480.0f});
}

TEST(KeyFromScancodeTest, KeysByPosition) {
    const std::tuple<SDL_Scancode, std::optional<Key>> cases[] = {
        {SDL_SCANCODE_A, Key::A},
        {SDL_SCANCODE_Z, Key::Z},
        {SDL_SCANCODE_0, Key::Alpha0},  // after 9 in SDL's order, first in ours
        {SDL_SCANCODE_1, Key::Alpha1},
        {SDL_SCANCODE_RETURN, Key::Return},
        {SDL_SCANCODE_KP_ENTER, Key::KeypadEnter},
        {SDL_SCANCODE_GRAVE, Key::BackQuote},
        {SDL_SCANCODE_APOSTROPHE, Key::Quote},
        {SDL_SCANCODE_RALT, Key::RightAlt},
        {SDL_SCANCODE_CAPSLOCK, std::nullopt},
        {SDL_SCANCODE_UNKNOWN, std::nullopt},
    };
    for (const auto& [scancode, key] : cases) EXPECT_EQ(bt::sdl::KeyFromScancode(scancode), key) << scancode;
}

// Walks the whole scancode range and counts how often each key turns up. A count of 0 means a key
// that cannot be typed, and 2 means two scancodes share one key.
TEST(KeyFromScancodeTest, EveryKeyHasExactlyOneScancode) {
    std::map<Key, int> scancodes;
    for (int code = 0; code < SDL_NUM_SCANCODES; ++code)
        if (std::optional<Key> key = bt::sdl::KeyFromScancode(static_cast<SDL_Scancode>(code)))
            ++scancodes[*key];
    // Indexing the map inserts a zero for a key that was never produced, so a missing key fails
    // here under its own name.
    for (int k = 0; k < bt::kKeyCount; ++k)
        EXPECT_EQ(scancodes[static_cast<Key>(k)], 1) << bt::KeyName(static_cast<Key>(k));
}

// Fields are filled by position in SDL_MouseButtonEvent's order. The state stays SDL_PRESSED even
// when the type is SDL_MOUSEBUTTONUP, so the release checks rest on the event type.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event event{};
    event.button = {type, 0, 1, which, button, SDL_PRESSED, 1, 0, x, y};
    return event;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.motion = {SDL_MOUSEMOTION, 0, 1, which, 0, x, y, 0, 0};
    return event;
}

// The 7 is the touch device and `finger` the id within it; x and y are normalised, not pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event event{};
    event.tfinger = {type, 0, 7, finger, x, y, 0, 0, 1, 1};
    return event;
}

SDL_Event KeyEvent(Uint32 type, SDL_Scancode scancode, Uint8 repeat = 0) {
    SDL_Event event{};
    event.key.type = type;
    event.key.repeat = repeat;
    event.key.keysym.scancode = scancode;
    return event;
}

// Each test gets a fresh translator and Input. The translator has to live across events because it
// remembers which SDL finger holds which place; NextFrame ends the went-down and went-up marks but
// keeps what is held.
class EventTranslatorTest : public testing::Test {
protected:
    void Apply(const SDL_Event& event) { translator.Apply(event, kPlain, input); }
    void NextFrame() { input.BeginFrame(); }

    bt::sdl::EventTranslator translator;
    Input input;
};

TEST_F(EventTranslatorTest, LeftButtonIsThePointer) {
    Apply(MouseMotion(10, 20));
    ExpectNear(input.PointerPosition(), {10.5f, 939.5f});
    Apply(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 200, SDL_BUTTON_RIGHT));
    EXPECT_FALSE(input.PointerHeld());
    Apply(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 200));
    EXPECT_TRUE(input.PointerWentDown());
    ExpectNear(input.PointerPosition(), {100.5f, 759.5f});
    NextFrame();
    // Releasing another button must not let go of a pointer that the left one still holds.
    Apply(MouseButton(SDL_MOUSEBUTTONUP, 100, 200, SDL_BUTTON_RIGHT));
    EXPECT_TRUE(input.PointerHeld());
    Apply(MouseButton(SDL_MOUSEBUTTONUP, 100, 200));
    EXPECT_TRUE(input.PointerWentUp());
}

// SDL can also report a touch as mouse events, marked with SDL_TOUCH_MOUSEID. The finger events
// already drive the pointer, so these must change neither its button nor its position.
TEST_F(EventTranslatorTest, MouseEventsMadeFromTouchesAreNotReadTwice) {
    Apply(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 200, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    Apply(MouseMotion(300, 400, SDL_TOUCH_MOUSEID));
    EXPECT_FALSE(input.PointerHeld());
    ExpectNear(input.PointerPosition(), {0.0f, 0.0f});
}

TEST_F(EventTranslatorTest, FirstFingerDrivesThePointerOthersAreTouches) {
    Apply(Finger(SDL_FINGERDOWN, 41, 0.5f, 0.5f));
    EXPECT_TRUE(input.PointerWentDown());
    ExpectNear(input.PointerPosition(), {270.0f, 480.0f});
    Apply(Finger(SDL_FINGERDOWN, 42, 0.25f, 0.25f));
    ASSERT_EQ(input.TouchCount(), 2);  // the pointer reads as finger 0 too
    EXPECT_EQ(input.GetTouch(1).fingerId, 1);
    ExpectNear(input.GetTouch(1).position, {135.0f, 720.0f});

    NextFrame();
    Apply(Finger(SDL_FINGERMOTION, 41, 0.0f, 1.0f));
    ExpectNear(input.PointerPosition(), {0.0f, 0.0f});
    // The release carries its own position, which the pointer takes before letting go: 0.1 * 540 =
    // 54.
    Apply(Finger(SDL_FINGERUP, 41, 0.1f, 1.0f));
    EXPECT_TRUE(input.PointerWentUp());
    ExpectNear(input.PointerPosition(), {54.0f, 0.0f});

    // The pointer is free again, so the next finger takes it; one more while both are down is 2.
    NextFrame();
    Apply(Finger(SDL_FINGERDOWN, 43, 0.5f, 0.5f));
    EXPECT_TRUE(input.PointerWentDown());
    Apply(Finger(SDL_FINGERDOWN, 44, 0.5f, 0.5f));
    // Finger 42 was never lifted and still holds id 1, so the newcomer, last in the list, gets the
    // next one.
    EXPECT_EQ(input.GetTouch(input.TouchCount() - 1).fingerId, 2);
}

// A move or release without an earlier press has no place in the translator's finger table, so it
// must not invent a touch or a pointer release.
TEST_F(EventTranslatorTest, UnknownFingersAreIgnored) {
    Apply(Finger(SDL_FINGERMOTION, 5, 0.5f, 0.5f));
    Apply(Finger(SDL_FINGERUP, 5, 0.5f, 0.5f));
    EXPECT_FALSE(input.PointerWentUp());
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(EventTranslatorTest, KeysAndText) {
    Apply(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_W));
    // Caps Lock maps to no key, so this event has to pass without effect.
    Apply(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_CAPSLOCK));
    EXPECT_TRUE(input.GetKeyDown(Key::W));
    NextFrame();
    Apply(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_W, 1));
    EXPECT_FALSE(input.GetKeyDown(Key::W));
    Apply(KeyEvent(SDL_KEYUP, SDL_SCANCODE_W));
    EXPECT_TRUE(input.GetKeyUp(Key::W));
    // Only the release is listed: the held key's repeat added no event, and the first frame's
    // press went with NextFrame.
    EXPECT_EQ(input.KeyEvents().size(), 1u);

    SDL_Event text{};
    text.text.type = SDL_TEXTINPUT;
    // Two bytes of UTF-8 make up the last character; both must arrive unchanged.
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "h\xC3\xA9");
    Apply(text);
    EXPECT_EQ(input.TypedText(), "h\xC3\xA9");

    SDL_Event composing{};
    composing.edit.type = SDL_TEXTEDITING;
    std::snprintf(composing.edit.text, sizeof composing.edit.text, "%s", "lu");
    Apply(composing);
    NextFrame();
    EXPECT_EQ(input.CompositionText(), "lu") << "a composition stays until the input method changes it";
    Apply(text);
    EXPECT_EQ(input.CompositionText(), "") << "committed text ends it";
}

}  // namespace
