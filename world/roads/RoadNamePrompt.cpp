/*
 * Stores the host's two callbacks beside a handle on its object. Open and IsOpen both ask Attached
 * first, so callbacks left over from a destroyed host are not called, and an empty std::function
 * is never invoked. A later Attach replaces all three.
 */
#include "world/roads/RoadNamePrompt.h"

#include <utility>

#include "platform/core/Statics.h"

RoadNamePrompt& RoadNamePrompt::Current() {
    static RoadNamePrompt prompt;
    static bool resetRegistered = false;
    // Its handle would resolve into the next world's slots, its callbacks into a gone panel.
    if (!resetRegistered) {
        resetRegistered = true;
        bt::Statics::OnReset([] {
            prompt = RoadNamePrompt{};
            resetRegistered = false;
        });
    }
    return prompt;
}

void RoadNamePrompt::Attach(bt::GameObject& host, OpenAction openAction, OpenQuery openQuery) {
    owner = &host;
    open = std::move(openAction);
    isOpen = std::move(openQuery);
}

void RoadNamePrompt::Open(Road& road) const {
    if (Attached()) open(road);
}

bool RoadNamePrompt::IsOpen() const {
    return Attached() && isOpen();
}
