#pragma once
// Hands the engine's frame, physics-step and late calls on to registered IUpdate objects, after
// advancing the framework's routines once per frame.
#include <array>
#include <vector>

#include "framework/IUpdate.h"
#include "framework/Manager/MonoSingleton.h"

class UpdateManager : public ZOLVEK::Manager::MonoSingleton<UpdateManager> {
public:
    void Regist(IUpdate* update, UpdateMode mode);
    void Remove(IUpdate* update, UpdateMode mode);
    // True once the dispatcher has been disabled (shutting down); never cleared.
    static bool isApplicationOut() { return applicationOut; }

    // Called by IUpdate's destructor.
    static void Forget(IUpdate* update);

protected:
    void OnCreated() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    void OnAfterFrame() override;
    void OnDisabled() override;
    void OnDestroying() override;

private:
    static void Walk(std::vector<IUpdate*>& list);
    std::vector<IUpdate*>& List(UpdateMode mode) { return updateMap[static_cast<size_t>(mode)]; }

    // One list per mode, indexed by the mode's value.
    std::array<std::vector<IUpdate*>, 3> updateMap;
    static inline bool applicationOut = false;
    static inline UpdateManager* live = nullptr;
};
