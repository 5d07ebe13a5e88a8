/*
 * Holds the input state of the current frame. BeginFrame clears what lasted one frame only, then
 * the press, move and release calls update the held state and mark what changed, and the getters
 * read the result. The pointer calls also drive the touch list under kPointerFingerId, so a mouse
 * press shows up as a touch too. Both paths meet in FindTouch, which looks a finger up by its id.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <string>

#include "platform/log/Log.h"

namespace bt {
namespace {

// Room for a busy frame up front, so steady frames never grow a buffer.
constexpr size_t kTouchCapacity = 10;
constexpr size_t kKeyEventCapacity = 32;
constexpr size_t kTypedTextCapacity = 256;

}  // namespace

Input::Input() {
    touches.reserve(kTouchCapacity);
    keyEvents.reserve(kKeyEventCapacity);
    typedText.reserve(kTypedTextCapacity);
    composition.reserve(kTypedTextCapacity);
}

// The reference points into the touch list, so it must not be kept past the next TouchBegin or
// BeginFrame, which may move or drop entries.
const Touch& Input::GetTouch(int index) const {
    if (index >= 0 && index < TouchCount()) return touches[static_cast<size_t>(index)];
    static const Touch noTouch{-1, {}, {}, TouchPhase::Canceled};
    Log::Error("Input: touch " + std::to_string(index) + " asked for, but " + std::to_string(TouchCount()) +
               " touches are down");
    return noTouch;
}

void Input::BeginFrame() {
    pointerWentDown = false;
    pointerWentUp = false;
    keysWentDown.fill(false);
    keysWentUp.fill(false);
    keyEvents.clear();
    typedText.clear();
    // A finished touch stays listed for the rest of its frame so that readers see its last phase,
    // and goes only here, at the start of the next.
    std::erase_if(touches, [](const Touch& touch) {
        return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    });
    for (Touch& touch : touches) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = {};
    }
}

void Input::PointerPress(Vector2 position) {
    if (pointerHeld) {
        PointerMove(position);
        return;
    }
    pointerHeld = true;
    pointerWentDown = true;
    pointerPosition = position;
    TouchBegin(kPointerFingerId, position);
}

void Input::PointerMove(Vector2 position) {
    pointerPosition = position;
    if (pointerHeld) TouchMove(kPointerFingerId, position);
}

void Input::PointerRelease() {
    if (!pointerHeld) return;
    pointerHeld = false;
    pointerWentUp = true;
    // Ends where the pointer was last seen, since a release brings no position of its own.
    TouchEnd(kPointerFingerId, pointerPosition);
}

Touch* Input::FindTouch(int fingerId) {
    auto found = std::find_if(touches.begin(), touches.end(),
                              [fingerId](const Touch& touch) { return touch.fingerId == fingerId; });
    return found == touches.end() ? nullptr : &*found;
}

void Input::TouchBegin(int fingerId, Vector2 position) {
    Touch* touch = FindTouch(fingerId);
    // An entry still in the list is overwritten in place, so an id never has two entries.
    if (!touch) touch = &touches.emplace_back();
    *touch = {fingerId, position, {}, TouchPhase::Began};
}

void Input::TouchMove(int fingerId, Vector2 position) {
    Touch* touch = FindTouch(fingerId);
    if (!touch || touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled) return;
    if (position == touch->position) return;
    // Adds up over the frame: moves from 10 to 14 and then to 20 leave a delta of 10, not 6.
    touch->deltaPosition += position - touch->position;
    touch->position = position;
    // A finger that went down this frame reads as begun however far it slid.
    if (touch->phase != TouchPhase::Began) touch->phase = TouchPhase::Moved;
}

void Input::TouchEnd(int fingerId, Vector2 position) {
    // Must come before the phase is set, because TouchMove ignores a finished touch and the last
    // stretch of the slide would be lost.
    TouchMove(fingerId, position);
    Touch* touch = FindTouch(fingerId);
    if (touch && touch->phase != TouchPhase::Canceled) touch->phase = TouchPhase::Ended;
}

void Input::TouchCancel(int fingerId) {
    Touch* touch = FindTouch(fingerId);
    if (touch && touch->phase != TouchPhase::Ended) touch->phase = TouchPhase::Canceled;
}

void Input::KeyPress(Key key) {
    if (keysHeld[Index(key)]) return;
    keysHeld[Index(key)] = true;
    // Stays set even if the key is let go in the same frame, so a quick tap reads as both down and
    // up while GetKey gives false.
    keysWentDown[Index(key)] = true;
    keyEvents.push_back({key, true});
}

void Input::KeyRelease(Key key) {
    if (!keysHeld[Index(key)]) return;
    keysHeld[Index(key)] = false;
    keysWentUp[Index(key)] = true;
    keyEvents.push_back({key, false});
}

void Input::TypeText(std::string_view utf8) {
    typedText.append(utf8);
    // A committed text ends any composition, whether or not the method said so first.
    composition.clear();
}

}  // namespace bt
