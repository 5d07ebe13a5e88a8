#pragma once
// Several columns (`puts`) filled in turn, one layer at a time, each layer `height` above the last.
#include <vector>

#include "gameplay/containers/ContainerSortBase.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

class ContainerSortMulti : public ContainerSortBase {
public:
    float height = 0.0f;
    std::vector<bt::Handle<bt::GameObject>> puts;

    // Without a live column the piece stays on the layout's own object.
    void Sort(CollectableObjectBase& sortObj) override;
};
