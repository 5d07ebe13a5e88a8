#pragma once
// Holds the running routines and advances each once per frame; UpdateManager is its only driver.
#include <list>
#include <memory>

#include "framework/Coroutine/Coroutine.h"
#include "framework/Coroutine/IRoutine.h"
#include "framework/Manager/Singleton.h"

namespace ZOLVEK::Coroutine {

class CoroutineManager final : public ZOLVEK::Manager::Singleton<CoroutineManager> {
public:
    // Appends the routine behind every running one; its first step comes with the next walk.
    std::shared_ptr<Coroutine> Start(std::unique_ptr<IRoutine> routine);
    // The routine is dropped, without a further step, when the walk next reaches it.
    void Stop(const std::shared_ptr<Coroutine>& handle);
    // One walk over every routine in start order, including those started during the walk.
    void UpdateCoroutine();

private:
    friend class ZOLVEK::Manager::Singleton<CoroutineManager>;
    CoroutineManager() = default;

    bool IsStopping(const std::shared_ptr<Coroutine>& handle) const;

    std::list<std::shared_ptr<Coroutine>> coroutineList;
    std::list<std::shared_ptr<Coroutine>> coroutinesToStop;
};

}  // namespace ZOLVEK::Coroutine
