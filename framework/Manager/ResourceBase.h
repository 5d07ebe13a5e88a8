#pragma once
// A loader for the start-up queue: it joins ResourceCollection under its order when it comes to
// life, and hands over its loading routine when the queue reaches it.
#include <memory>

#include "framework/Coroutine/IRoutine.h"
#include "framework/Manager/ManagerTypes.h"
#include "platform/core/Component.h"

namespace ZOLVEK::Manager {

class ResourceBase : public bt::Component {
public:
    // Runs on CoroutineManager beside the other loaders; the queue does not wait for it to end.
    // nullptr when there is nothing to run.
    virtual std::unique_ptr<ZOLVEK::Coroutine::IRoutine> Load() = 0;

protected:
    // Registers with the queue; an override calls this first.
    void OnCreated() override;

    // The loading group, set in the scene: lower groups start first.
    int order = 0;
    // The loader's own bookkeeping; the queue never touches it.
    bool isLoaded = false;

private:
    friend void ::RegisterManagerTypes();
};

}  // namespace ZOLVEK::Manager
