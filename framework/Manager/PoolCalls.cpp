#include "framework/Manager/PoolCalls.h"

#include "framework/Manager/IPool.h"

namespace ZOLVEK::Manager::PoolCalls {

namespace {

// By index against the live length: a Wake may add components to its own object.
template <typename Call>
void EachPooled(bt::GameObject& object, Call call) {
    const auto& components = object.Components();
    for (size_t i = 0; i < components.size(); ++i) {
        bt::Component& component = *components[i];
        if (component.IsDestroying()) continue;
        if (auto* pooled = bt::ComponentAs<IPool>(component)) call(*pooled);
    }
}

}  // namespace

void Wake(bt::GameObject& object) {
    EachPooled(object, [](IPool& pooled) { pooled.Wake(); });
}

void Recycle(bt::GameObject& object) {
    EachPooled(object, [](IPool& pooled) { pooled.Recycle(); });
}

}  // namespace ZOLVEK::Manager::PoolCalls
