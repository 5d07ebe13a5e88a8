/*
 * Turns finger events into pointer calls or numbered touch calls on Input. The list of fingers now
 * down is the only state: a press claims an id in it, a move looks the id up, and a lift or cancel
 * gives it back. Events must therefore arrive in the order they happened.
 */
#include "platform/backend/web/FingerMap.h"

#include <algorithm>

namespace bt::web {

void FingerMap::Apply(FingerPhase phase, long identifier, Vector2 position, Input& input) {
    auto found = std::find_if(fingers.begin(), fingers.end(),
                              [identifier](const Finger& f) { return f.identifier == identifier; });
    if (phase == FingerPhase::Down) {
        if (found == fingers.end()) {
            // When the pointer finger lifts while others stay down, they keep their touch ids; the
            // next new finger becomes the pointer.
            const bool pointerFree = std::none_of(fingers.begin(), fingers.end(), [](const Finger& f) {
                return f.id == Input::kPointerFingerId;
            });
            fingers.push_back({identifier, pointerFree ? Input::kPointerFingerId : FreeTouchId()});
            found = fingers.end() - 1;
        }
        if (found->id == Input::kPointerFingerId)
            input.PointerPress(position);
        else
            input.TouchBegin(found->id, position);
        return;
    }
    if (found == fingers.end()) return;
    // Copied because the erase below invalidates `found`.
    const int id = found->id;
    if (phase == FingerPhase::Move) {
        if (id == Input::kPointerFingerId)
            input.PointerMove(position);
        else
            input.TouchMove(id, position);
        return;
    }
    fingers.erase(found);
    if (id == Input::kPointerFingerId) {
        // A cancelled pointer (the browser took the gesture) lets go where it was.
        if (phase == FingerPhase::Up) input.PointerMove(position);
        input.PointerRelease();
    } else if (phase == FingerPhase::Up) {
        input.TouchEnd(id, position);
    } else {
        input.TouchCancel(id);
    }
}

int FingerMap::FreeTouchId() const {
    // Takes the lowest id that no listed finger holds, so the gap left by a lifted finger is
    // filled first.
    int id = Input::kPointerFingerId + 1;
    while (std::any_of(fingers.begin(), fingers.end(), [id](const Finger& f) { return f.id == id; })) ++id;
    return id;
}

}  // namespace bt::web
