#pragma once
// Swallows a piece: it jumps into the layout's object and its model hides until it is taken out.
#include "gameplay/containers/ContainerSortBase.h"

class ContainerSortHideSelf : public ContainerSortBase {
public:
    void Sort(CollectableObjectBase& sortObj) override;
    // Nothing is stacked, so there is no offset to drop.
    void Free() override {}
};
