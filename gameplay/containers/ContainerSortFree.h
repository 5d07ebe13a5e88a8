#pragma once
// Drops a piece onto the layout's object and, on the worker, lets physics take it from there.
#include "gameplay/containers/ContainerSortBase.h"

class ContainerSortFree : public ContainerSortBase {
public:
    void Sort(CollectableObjectBase& sortObj) override;
    // Nothing is stacked, so there is no offset to drop.
    void Free() override {}
};
