/*
 * The number of pieces already stacked picks both the column and the layer.
 */
#include "gameplay/containers/ContainerSortMulti.h"

#include <string>

#include "framework/Extend.h"

void ContainerSortMulti::Sort(CollectableObjectBase& sortObj) {
    const size_t n = positions.size();
    const size_t k = puts.size();
    bt::GameObject* column = k > 0 ? puts[n % k].Get() : nullptr;
    if (!column) {
        std::string text = "ContainerSortMulti on \"";
        text.append(GetGameObject().Path()).append("\": puts[").append(std::to_string(k > 0 ? n % k : 0));
        Extend::Error(text.append("] is missing; the piece stacks on the layout itself"));
        column = &GetGameObject();
    }
    // With 3 columns and height 0.5, a piece arriving after 7 others goes to column 7 % 3 = 1,
    // layer 7 / 3 = 2, offset 1.0 up.
    const size_t layer = k > 0 ? n / k : n;
    const bt::Vector3 offset = bt::Vector3::Up() * (height * static_cast<float>(layer));
    StackOnto(sortObj, *column, offset, height);
    positions.push_back(offset);
}
