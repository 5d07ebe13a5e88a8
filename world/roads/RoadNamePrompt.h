#pragma once
// The form that asks the player to name a newly paved road lives in ui/, where world may not reach:
// the panel hosting it attaches here, and roads open it through this link. Without a host the
// prompt is never open and opening it does nothing.
#include <functional>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

class Road;

class RoadNamePrompt {
public:
    using OpenAction = std::function<void(Road&)>;
    using OpenQuery = std::function<bool()>;

    // The one link of the world; a statics reset empties it.
    static RoadNamePrompt& Current();

    // By the host, whose scene object `owner` is: the link forgets the host once it is destroyed.
    void Attach(bt::GameObject& owner, OpenAction open, OpenQuery isOpen);

    void Open(Road& road) const;
    bool IsOpen() const;

private:
    bool Attached() const { return owner && open && isOpen; }

    bt::Handle<bt::GameObject> owner;
    OpenAction open;
    OpenQuery isOpen;
};
