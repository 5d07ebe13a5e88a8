#pragma once
// Turns SDL's input events into our Input, with no window or display needed: the left mouse button
// is the pointer, a touch screen's first finger is the pointer too and further fingers are touches,
// keys go by their position (scancode), typed text comes as UTF-8. Positions become screen pixels,
// y up, at the drawable's resolution (a high-DPI window has more pixels than window units).
#include <SDL_events.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/Key.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

namespace bt::sdl {

// The window's size in window units (what mouse events use) and its drawable's size in pixels.
struct WindowMetrics {
    int windowWidth = 1;
    int windowHeight = 1;
    int drawableWidth = 1;
    int drawableHeight = 1;
};

// The centre of a window-unit cell in screen pixels, y flipped.
Vector2 WindowToScreen(int x, int y, const WindowMetrics& metrics);
// A screen box (pixels, y up) in window units, top down.
SDL_Rect ScreenToWindow(const Rect& box, const WindowMetrics& metrics);
// A touch position normalised to 0..1 of the window, top down, in screen pixels.
Vector2 TouchToScreen(float x, float y, const WindowMetrics& metrics);
std::optional<Key> KeyFromScancode(SDL_Scancode scancode);

class EventTranslator {
public:
    EventTranslator() { fingers.reserve(10); }

    // Events that are not input are ignored.
    void Apply(const SDL_Event& event, const WindowMetrics& metrics, Input& input);

private:
    struct Finger {
        SDL_TouchID device;
        SDL_FingerID finger;
        int id;  // Input::kPointerFingerId for the finger that drives the pointer
    };

    void ApplyTouch(const SDL_TouchFingerEvent& touch, Vector2 position, Input& input);
    Finger* Find(SDL_TouchID device, SDL_FingerID finger);
    int FreeTouchId() const;

    std::vector<Finger> fingers;
};

}  // namespace bt::sdl
