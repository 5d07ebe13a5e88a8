#pragma once
// Browser touches to our Input, as the desktop window reports them: the first finger down drives the
// pointer, later fingers are touches 1, 2, ... while they stay down. The browser names each finger by
// an identifier that is only unique while it is down.
#include <vector>

#include "platform/input/Input.h"
#include "platform/math/Vector2.h"

namespace bt::web {

enum class FingerPhase { Down, Move, Up, Cancel };

class FingerMap {
public:
    FingerMap() { fingers.reserve(10); }

    // `position` in screen pixels, y up. A move or an end of a finger never seen down is ignored.
    void Apply(FingerPhase phase, long identifier, Vector2 position, Input& input);
    int FingersDown() const { return static_cast<int>(fingers.size()); }

private:
    struct Finger {
        long identifier;
        int id;  // Input::kPointerFingerId for the finger that drives the pointer
    };

    int FreeTouchId() const;

    std::vector<Finger> fingers;
};

}  // namespace bt::web
