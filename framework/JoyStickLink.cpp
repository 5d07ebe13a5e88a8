/*
 * Keeps one function-local link that hands the stick's offset to its listeners. Those whose owner
 * is gone are skipped while publishing and erased only when another one registers.
 */
#include "framework/JoyStickLink.h"

#include <algorithm>
#include <utility>

#include "platform/core/Statics.h"

JoyStickLink& JoyStickLink::Current() {
    static JoyStickLink link;
    static bool resetRegistered = false;
    // Its handles would resolve into the next world's slots.
    if (!resetRegistered) {
        resetRegistered = true;
        bt::Statics::OnReset([] {
            // The flag is cleared together with the link, so the next call to Current registers
            // the callback again.
            link = JoyStickLink{};
            resetRegistered = false;
        });
    }
    return link;
}

void JoyStickLink::Publish(bool isDown, bt::Vector2 offset) {
    down = isDown;
    // By index: a listener may register another one.
    for (size_t i = 0; i < listeners.size(); ++i)
        if (listeners[i].owner) listeners[i].action(offset);
}

void JoyStickLink::OnJoyStickInput(bt::Component& owner, InputAction action) {
    if (!action) return;
    listeners.erase(
        std::remove_if(listeners.begin(), listeners.end(), [](const Listener& l) { return !l.owner; }),
        listeners.end());
    listeners.push_back({bt::Handle<bt::Component>(owner), std::move(action)});
}
