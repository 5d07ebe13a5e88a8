#include "gameplay/containers/Container.h"

#include "gameplay/pieces/StackObjectManager.h"

bool Container::AddRoom(CollectableObjectBase* piece) {
    collections.emplace_back(piece);
    return true;
}

CollectableObjectBase* Container::SubRoom() {
    // A piece destroyed while held counts as gone: the next one down is the top.
    while (!collections.empty()) {
        CollectableObjectBase* piece = collections.back().Get();
        collections.pop_back();
        if (piece) return piece;
    }
    return nullptr;
}

void Container::Clear() {
    StackObjectManager* factory = StackObjectManager::Existing();
    while (CollectableObjectBase* piece = SubRoom())
        if (factory) factory->RecycleCollectableObject(piece);
}
