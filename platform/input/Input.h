#pragma once
// One frame's input, filled by the input sources at the start of the frame and read by the game.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/Key.h"
#include "platform/math/Vector2.h"

namespace bt {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;       // screen pixels, y up
    Vector2 deltaPosition;  // moved since the last frame
    TouchPhase phase = TouchPhase::Began;
};

struct KeyEvent {
    Key key;
    bool down;
};

class Input {
public:
    // The pointer's press shows as this finger, so code that reads touches also works with a mouse.
    // Device sources report a touch screen's primary finger through the pointer calls and any other
    // finger through the touch calls under an id other than this one.
    static constexpr int kPointerFingerId = 0;

    Input();

    bool PointerHeld() const { return pointerHeld; }
    bool PointerWentDown() const { return pointerWentDown; }
    bool PointerWentUp() const { return pointerWentUp; }
    // Screen pixels, y up; follows the mouse also while no button is held.
    Vector2 PointerPosition() const { return pointerPosition; }

    int TouchCount() const { return static_cast<int>(touches.size()); }
    // In the order the fingers went down. An index out of range logs and reads as a canceled touch.
    const Touch& GetTouch(int index) const;

    bool GetKey(Key key) const { return keysHeld[Index(key)]; }
    bool GetKeyDown(Key key) const { return keysWentDown[Index(key)]; }
    bool GetKeyUp(Key key) const { return keysWentUp[Index(key)]; }
    // This frame's downs and ups in arrival order.
    const std::vector<KeyEvent>& KeyEvents() const { return keyEvents; }
    // UTF-8 typed this frame.
    std::string_view TypedText() const { return typedText; }
    // What an input method is composing and has not committed yet; it stays from frame to frame
    // until the method changes or commits it (then it is empty and the result arrives as typed text).
    std::string_view CompositionText() const { return composition; }

    // Forgets what happened last frame; held pointer, touches and keys carry over.
    void BeginFrame();
    // A press while already held only moves; a release while not held is ignored.
    void PointerPress(Vector2 position);
    void PointerMove(Vector2 position);
    void PointerRelease();
    // A begin for a finger already down starts it afresh; moves and ends of unknown fingers are ignored.
    void TouchBegin(int fingerId, Vector2 position);
    void TouchMove(int fingerId, Vector2 position);
    void TouchEnd(int fingerId, Vector2 position);
    void TouchCancel(int fingerId);
    // Auto-repeat presses of a held key are dropped; typed characters come through TypeText.
    void KeyPress(Key key);
    void KeyRelease(Key key);
    void TypeText(std::string_view utf8);
    void SetComposition(std::string_view utf8) { composition.assign(utf8); }

private:
    static size_t Index(Key key) { return static_cast<size_t>(key); }
    Touch* FindTouch(int fingerId);

    bool pointerHeld = false;
    bool pointerWentDown = false;
    bool pointerWentUp = false;
    Vector2 pointerPosition;

    std::vector<Touch> touches;

    std::array<bool, kKeyCount> keysHeld{};
    std::array<bool, kKeyCount> keysWentDown{};
    std::array<bool, kKeyCount> keysWentUp{};
    std::vector<KeyEvent> keyEvents;

    std::string typedText;
    std::string composition;
};

}  // namespace bt
