#pragma once
// Where and how a piece taken into a container flies into place. Every jump keeps the piece's
// world position at the start and lasts 0.3 s.
#include <vector>

#include "gameplay/pieces/CollectableObjectBase.h"
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

class ContainerSortBase : public bt::Component {
public:
    static constexpr float JumpTime = 0.3f;

    // Local offsets of the pieces stacked so far, the top last.
    std::vector<bt::Vector3> positions;

    virtual void Sort(CollectableObjectBase& sortObj) = 0;
    // The top piece left: its offset goes.
    virtual void Free();
    // Every piece left.
    virtual void Clear();

protected:
    // Under `parent`, jumping to `offset` in its space with a bump on landing, and turning upright.
    void StackOnto(CollectableObjectBase& sortObj, bt::GameObject& parent, bt::Vector3 offset, float height);
};
