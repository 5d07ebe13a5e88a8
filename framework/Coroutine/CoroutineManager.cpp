#include "framework/Coroutine/CoroutineManager.h"

#include <algorithm>
#include <iterator>

namespace ZOLVEK::Coroutine {

std::shared_ptr<Coroutine> CoroutineManager::Start(std::unique_ptr<IRoutine> routine) {
    auto handle = std::make_shared<Coroutine>(std::move(routine));
    coroutineList.push_back(handle);
    return handle;
}

// Only handles still in the walk are kept, each once, and the walk forgets them as it drops them:
// the stop list can never hold more than the routines that run.
void CoroutineManager::Stop(const std::shared_ptr<Coroutine>& handle) {
    if (!handle || IsStopping(handle)) return;
    if (std::find(coroutineList.begin(), coroutineList.end(), handle) == coroutineList.end()) return;
    coroutinesToStop.push_back(handle);
}

void CoroutineManager::UpdateCoroutine() {
    auto node = coroutineList.begin();
    while (node != coroutineList.end()) {
        const bool drop = IsStopping(*node) || !(*node)->Step();
        // Taken after the step, so routines that it started (appended at the end) are reached too.
        const auto next = std::next(node);
        if (drop) {
            // A routine may be stopped during its own step and end in it as well.
            coroutinesToStop.remove(*node);
            coroutineList.erase(node);
        }
        node = next;
    }
}

bool CoroutineManager::IsStopping(const std::shared_ptr<Coroutine>& handle) const {
    return std::find(coroutinesToStop.begin(), coroutinesToStop.end(), handle) != coroutinesToStop.end();
}

}  // namespace ZOLVEK::Coroutine
