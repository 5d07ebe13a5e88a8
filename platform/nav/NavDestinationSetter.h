#pragma once
// Hands the NavAgent on its object the position of a target object each frame; with no target
// (or one that is gone) the agent has no destination.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/nav/NavAgent.h"

namespace bt {

class NavDestinationSetter : public Component {
public:
    Handle<GameObject> target;

protected:
    void OnFrame() override;

private:
    // Found at the first frame that has one, whichever of the two was added first.
    Handle<NavAgent> agent;
};

}  // namespace bt
