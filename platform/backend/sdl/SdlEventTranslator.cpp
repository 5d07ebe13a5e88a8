/*
 * Maps SDL events onto calls of Input. Apply sorts an event by type, turns its position into
 * screen pixels with the given window metrics, and passes finger events on to ApplyTouch. The only
 * state kept between events is the list of fingers now down, each with the id it was given when it
 * landed, so that its later moves and its lift reach the same pointer or touch. Events must
 * therefore be applied in the order they came.
 */
#include "platform/backend/sdl/SdlEventTranslator.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace bt::sdl {

namespace {

// clang-format off
constexpr std::pair<SDL_Scancode, Key> kScancodeKeys[] = {
    {SDL_SCANCODE_0, Key::Alpha0}, {SDL_SCANCODE_1, Key::Alpha1}, {SDL_SCANCODE_2, Key::Alpha2},
    {SDL_SCANCODE_3, Key::Alpha3}, {SDL_SCANCODE_4, Key::Alpha4}, {SDL_SCANCODE_5, Key::Alpha5},
    {SDL_SCANCODE_6, Key::Alpha6}, {SDL_SCANCODE_7, Key::Alpha7}, {SDL_SCANCODE_8, Key::Alpha8},
    {SDL_SCANCODE_9, Key::Alpha9},
    {SDL_SCANCODE_F1, Key::F1}, {SDL_SCANCODE_F2, Key::F2}, {SDL_SCANCODE_F3, Key::F3}, {SDL_SCANCODE_F4, Key::F4},
    {SDL_SCANCODE_F5, Key::F5}, {SDL_SCANCODE_F6, Key::F6}, {SDL_SCANCODE_F7, Key::F7}, {SDL_SCANCODE_F8, Key::F8},
    {SDL_SCANCODE_F9, Key::F9}, {SDL_SCANCODE_F10, Key::F10}, {SDL_SCANCODE_F11, Key::F11},
    {SDL_SCANCODE_F12, Key::F12},
    {SDL_SCANCODE_SPACE, Key::Space}, {SDL_SCANCODE_RETURN, Key::Return}, {SDL_SCANCODE_ESCAPE, Key::Escape},
    {SDL_SCANCODE_BACKSPACE, Key::Backspace}, {SDL_SCANCODE_TAB, Key::Tab}, {SDL_SCANCODE_DELETE, Key::Delete},
    {SDL_SCANCODE_INSERT, Key::Insert}, {SDL_SCANCODE_HOME, Key::Home}, {SDL_SCANCODE_END, Key::End},
    {SDL_SCANCODE_PAGEUP, Key::PageUp}, {SDL_SCANCODE_PAGEDOWN, Key::PageDown},
    {SDL_SCANCODE_UP, Key::UpArrow}, {SDL_SCANCODE_DOWN, Key::DownArrow}, {SDL_SCANCODE_LEFT, Key::LeftArrow},
    {SDL_SCANCODE_RIGHT, Key::RightArrow},
    {SDL_SCANCODE_LSHIFT, Key::LeftShift}, {SDL_SCANCODE_RSHIFT, Key::RightShift},
    {SDL_SCANCODE_LCTRL, Key::LeftControl}, {SDL_SCANCODE_RCTRL, Key::RightControl},
    {SDL_SCANCODE_LALT, Key::LeftAlt}, {SDL_SCANCODE_RALT, Key::RightAlt},
    {SDL_SCANCODE_MINUS, Key::Minus}, {SDL_SCANCODE_EQUALS, Key::Equals},
    {SDL_SCANCODE_LEFTBRACKET, Key::LeftBracket}, {SDL_SCANCODE_RIGHTBRACKET, Key::RightBracket},
    {SDL_SCANCODE_BACKSLASH, Key::Backslash}, {SDL_SCANCODE_SEMICOLON, Key::Semicolon},
    {SDL_SCANCODE_APOSTROPHE, Key::Quote}, {SDL_SCANCODE_GRAVE, Key::BackQuote}, {SDL_SCANCODE_COMMA, Key::Comma},
    {SDL_SCANCODE_PERIOD, Key::Period}, {SDL_SCANCODE_SLASH, Key::Slash},
    {SDL_SCANCODE_KP_0, Key::Keypad0}, {SDL_SCANCODE_KP_1, Key::Keypad1}, {SDL_SCANCODE_KP_2, Key::Keypad2},
    {SDL_SCANCODE_KP_3, Key::Keypad3}, {SDL_SCANCODE_KP_4, Key::Keypad4}, {SDL_SCANCODE_KP_5, Key::Keypad5},
    {SDL_SCANCODE_KP_6, Key::Keypad6}, {SDL_SCANCODE_KP_7, Key::Keypad7}, {SDL_SCANCODE_KP_8, Key::Keypad8},
    {SDL_SCANCODE_KP_9, Key::Keypad9},
    {SDL_SCANCODE_KP_PERIOD, Key::KeypadPeriod}, {SDL_SCANCODE_KP_ENTER, Key::KeypadEnter},
    {SDL_SCANCODE_KP_PLUS, Key::KeypadPlus}, {SDL_SCANCODE_KP_MINUS, Key::KeypadMinus},
    {SDL_SCANCODE_KP_MULTIPLY, Key::KeypadMultiply}, {SDL_SCANCODE_KP_DIVIDE, Key::KeypadDivide},
};
// clang-format on

float Scale(int pixels, int units) {
    // A window size of zero counts as one unit, which keeps the division finite.
    return static_cast<float>(pixels) / static_cast<float>(std::max(units, 1));
}

}  // namespace

Vector2 WindowToScreen(int x, int y, const WindowMetrics& metrics) {
    // Half a unit is taken off after the flip to reach the cell's centre. In an 800 by 600 window
    // with a 1600 by 1200 drawable, the top left cell 0, 0 becomes 1, 1199, and the bottom row, y
    // 599, becomes 1.
    const float flipped = static_cast<float>(metrics.windowHeight - y) - 0.5f;
    return {(static_cast<float>(x) + 0.5f) * Scale(metrics.drawableWidth, metrics.windowWidth),
            flipped * Scale(metrics.drawableHeight, metrics.windowHeight)};
}

SDL_Rect ScreenToWindow(const Rect& box, const WindowMetrics& metrics) {
    const float x = Scale(metrics.drawableWidth, metrics.windowWidth);
    const float y = Scale(metrics.drawableHeight, metrics.windowHeight);
    const auto round = [](float value) { return static_cast<int>(std::lround(value)); };
    // The edges are rounded and the size is taken from them, so boxes that share an edge still
    // meet after rounding. With that same window, a box of x 100 to 300 and y 200 to 240 becomes
    // left 50, top 480, width 100, height 20.
    const int left = round(box.XMin() / x), right = round(box.XMax() / x);
    const int top = metrics.windowHeight - round(box.YMax() / y), bottom = metrics.windowHeight - round(box.YMin() / y);
    return {left, top, right - left, bottom - top};
}

Vector2 TouchToScreen(float x, float y, const WindowMetrics& metrics) {
    // No half pixel is added, because touches are not cells: 0.25, 0.25 on a 1600 by 1200 drawable
    // gives 400, 900.
    return {x * static_cast<float>(metrics.drawableWidth),
            (1.0f - y) * static_cast<float>(metrics.drawableHeight)};
}

// Letters are found by their distance from A, so SDL_SCANCODE_C gives Key::A plus 2; the other
// keys are looked up in the table. A key in neither gives nullopt, and Apply then drops its event.
std::optional<Key> KeyFromScancode(SDL_Scancode scancode) {
    // Letters are in one run in both enumerations.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (scancode - SDL_SCANCODE_A));
    for (const auto& [code, key] : kScancodeKeys)
        if (code == scancode) return key;
    return std::nullopt;
}

void EventTranslator::Apply(const SDL_Event& event, const WindowMetrics& metrics, Input& input) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
            // Touches come again as mouse events; they are read as touches.
            if (event.motion.which != SDL_TOUCH_MOUSEID)
                input.PointerMove(WindowToScreen(event.motion.x, event.motion.y, metrics));
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
                input.PointerPress(WindowToScreen(event.button.x, event.button.y, metrics));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
                input.PointerRelease();
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            ApplyTouch(event.tfinger, TouchToScreen(event.tfinger.x, event.tfinger.y, metrics), input);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (std::optional<Key> key = KeyFromScancode(event.key.keysym.scancode)) {
                // Auto-repeat sends more key-down events while a key is held; only the first
                // counts as a press.
                if (event.type == SDL_KEYUP)
                    input.KeyRelease(*key);
                else if (event.key.repeat == 0)
                    input.KeyPress(*key);
            }
            break;
        case SDL_TEXTINPUT:
            input.TypeText(event.text.text);
            break;
        case SDL_TEXTEDITING:
            input.SetComposition(event.edit.text);
            break;
        default:
            break;
    }
}

// The finger that lands while no other finger drives the pointer takes the pointer id, and later
// ones get touch ids. If the pointer finger lifts while a second stays down, the second keeps its
// touch id and the next finger to land becomes the pointer.
void EventTranslator::ApplyTouch(const SDL_TouchFingerEvent& touch, Vector2 position, Input& input) {
    Finger* finger = Find(touch.touchId, touch.fingerId);
    if (touch.type == SDL_FINGERDOWN) {
        // A repeated down event for a finger already listed keeps its id instead of adding a
        // second entry.
        if (!finger) {
            const bool pointerFree = std::none_of(fingers.begin(), fingers.end(), [](const Finger& f) {
                return f.id == Input::kPointerFingerId;
            });
            fingers.push_back(
                {touch.touchId, touch.fingerId, pointerFree ? Input::kPointerFingerId : FreeTouchId()});
            // Taken after the push, since growing the vector may move its elements.
            finger = &fingers.back();
        }
        if (finger->id == Input::kPointerFingerId)
            input.PointerPress(position);
        else
            input.TouchBegin(finger->id, position);
        return;
    }
    // A move or lift of a finger whose landing was not seen has no id to go to.
    if (!finger) return;
    // Copied now, because after the erase below the pointer no longer refers to this finger.
    const int id = finger->id;
    if (touch.type == SDL_FINGERMOTION) {
        if (id == Input::kPointerFingerId)
            input.PointerMove(position);
        else
            input.TouchMove(id, position);
        return;
    }
    fingers.erase(fingers.begin() + (finger - fingers.data()));
    if (id == Input::kPointerFingerId) {
        // PointerRelease takes no position, so the pointer is first moved to where the finger
        // lifted.
        input.PointerMove(position);
        input.PointerRelease();
    } else {
        input.TouchEnd(id, position);
    }
}

// Both ids must match, as a finger id is told apart by its touch device. The pointer returned
// holds only until the list changes.
EventTranslator::Finger* EventTranslator::Find(SDL_TouchID device, SDL_FingerID finger) {
    for (Finger& f : fingers)
        if (f.device == device && f.finger == finger) return &f;
    return nullptr;
}

// Gives the lowest id above the pointer's that no listed finger holds. With the pointer id plus 1
// and plus 3 in use it returns plus 2, so ids of lifted fingers are used again.
int EventTranslator::FreeTouchId() const {
    int id = Input::kPointerFingerId + 1;
    while (std::any_of(fingers.begin(), fingers.end(), [id](const Finger& f) { return f.id == id; })) ++id;
    return id;
}

}  // namespace bt::sdl
