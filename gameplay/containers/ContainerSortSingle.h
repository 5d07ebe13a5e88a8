#pragma once
// One column on the layout's object: each piece lands `height` above the one before.
#include "gameplay/containers/ContainerSortBase.h"

class ContainerSortSingle : public ContainerSortBase {
public:
    float height = 0.0f;

    void Sort(CollectableObjectBase& sortObj) override;
};
