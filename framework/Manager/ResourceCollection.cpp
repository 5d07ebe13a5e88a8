#include "framework/Manager/ResourceCollection.h"

#include <utility>

#include "framework/Coroutine/CoroutineManager.h"
#include "framework/Extend.h"
#include "framework/Manager/ResourceBase.h"

namespace ZOLVEK::Manager {

using ZOLVEK::Coroutine::CoroutineManager;

// One step per walk: a loader is started, and at the next walk counted; after each group one more
// walk passes before the next group starts.
class ResourceCollection::ResourceLoad final : public ZOLVEK::Coroutine::IRoutine {
public:
    explicit ResourceLoad(ResourceCollection& collection) : collection(collection) {}

    bool MoveNext() override {
        if (!started) {
            started = true;
            // Taken out of the queue, so late registrations land in a fresh map for the next Load.
            batch = std::move(collection.resourceMap);
            collection.resourceMap.clear();
            for (const auto& group : batch) total += static_cast<int>(group.second.size());
            group = batch.begin();
        } else if (counting) {
            counting = false;
            ++currentProgress;
            const size_t listeners = collection.onLoad.size();
            for (size_t i = 0; i < listeners; ++i) collection.onLoad[i](currentProgress, total);
            ++index;
        }
        if (group == batch.end()) {
            collection.totalProgress -= total;
            return false;
        }
        if (index == group->second.size()) {
            ++group;
            index = 0;
            return true;
        }
        // A loader destroyed before its turn starts nothing, yet still counts, so progress still
        // reaches (j, j).
        if (ResourceBase* resource = group->second[index].Get())
            if (auto routine = resource->Load()) CoroutineManager::Instance()->Start(std::move(routine));
        counting = true;
        return true;
    }

    // The loaders' handles are no wait: the queue moves on at the next walk.
    ZOLVEK::Coroutine::IWait* Current() const override { return nullptr; }

private:
    ResourceCollection& collection;
    Groups batch;
    Groups::iterator group;
    size_t index = 0;
    int total = 0;
    int currentProgress = 0;
    bool started = false;
    bool counting = false;
};

void ResourceCollection::Regist(ResourceBase* resource, int order) {
    resourceMap[order].emplace_back(resource);
    ++totalProgress;
}

void ResourceCollection::Regist(const OnLoad& listener) {
    if (listener) onLoad.push_back(listener);
}

void ResourceCollection::Load() {
    if (totalProgress == 0) {
        Extend::Log(Extend::Colorful("无加载项", bt::Color::Red()));
        return;
    }
    CoroutineManager::Instance()->Start(std::make_unique<ResourceLoad>(*this));
}

}  // namespace ZOLVEK::Manager
