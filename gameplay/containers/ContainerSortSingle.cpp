/*
 * The count before the push is the layer: at height 0.2 the fourth piece lands 0.6 up.
 */
#include "gameplay/containers/ContainerSortSingle.h"

void ContainerSortSingle::Sort(CollectableObjectBase& sortObj) {
    const bt::Vector3 offset = bt::Vector3::Up() * (height * static_cast<float>(positions.size()));
    positions.push_back(offset);
    StackOnto(sortObj, GetGameObject(), offset, height);
}
