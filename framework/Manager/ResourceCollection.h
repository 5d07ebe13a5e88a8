#pragma once
// The ordered start-up loading queue. Load() starts the registered loaders group by group in
// ascending order, one walk of the routine runner apart, and reports progress as (started, total).
//
// A Load takes the queue as it stands at its first walk. Loaders that register while it runs wait
// for the next Load(): the running walk never sees them, and they are not counted in its total.
#include <deque>
#include <map>
#include <vector>

#include "framework/Callback.h"
#include "framework/Manager/Singleton.h"
#include "platform/core/Object.h"

namespace ZOLVEK::Manager {

class ResourceBase;

class ResourceCollection final : public Singleton<ResourceCollection> {
public:
    // i loaders started (one walk earlier) of the j this Load took.
    using OnLoad = Callback<void(int i, int j)>;
    using Groups = std::map<int, std::vector<bt::Handle<ResourceBase>>>;

    // A loader registered twice is loaded twice.
    void Regist(ResourceBase* resource, int order);
    // There is no removal.
    void Regist(const OnLoad& onLoad);
    // With nothing registered, logs "无加载项" in red and starts nothing.
    void Load();

    // Waiting loaders by group; within a group in registration order.
    const Groups& ResourceMap() const { return resourceMap; }

private:
    friend class Singleton<ResourceCollection>;
    class ResourceLoad;
    ResourceCollection() = default;

    Groups resourceMap;
    // A deque keeps listeners in place while one of them registers another.
    std::deque<OnLoad> onLoad;
    // Registrations not yet loaded through, the running Load's included.
    int totalProgress = 0;
};

}  // namespace ZOLVEK::Manager
