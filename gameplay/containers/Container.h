#pragma once
// The pieces one container holds, as a stack: added to and taken from the top.
#include <vector>

#include "gameplay/pieces/CollectableObjectBase.h"
#include "platform/core/Object.h"

class Container {
public:
    // Always takes it: whether there is room is the owner's question.
    bool AddRoom(CollectableObjectBase* piece);
    // The top piece, or nullptr when there is none.
    CollectableObjectBase* SubRoom();
    // Every piece back to its pool.
    void Clear();
    // Pieces, not room units.
    int Room() const { return static_cast<int>(collections.size()); }

private:
    std::vector<bt::Handle<CollectableObjectBase>> collections;  // the top is the back
};
