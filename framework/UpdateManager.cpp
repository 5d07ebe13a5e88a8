/*
 * Keeps one list of IUpdate pointers per update mode and walks the matching list on each engine
 * call. The lists do not own their objects; an object's destructor takes it out of every list
 * through the static live pointer, so no walk meets a destroyed one.
 */
#include "framework/UpdateManager.h"

#include <algorithm>

#include "framework/Coroutine/CoroutineManager.h"

IUpdate::~IUpdate() { UpdateManager::Forget(this); }

void UpdateManager::OnCreated() {
    MonoSingleton::OnCreated();
    for (auto& list : updateMap) list.reserve(256);
    // The first instance created stays the live one; a later one leaves the pointer alone.
    if (!live) {
        live = this;
        bt::Statics::OnReset([] {
            live = nullptr;
            applicationOut = false;
        });
    }
}

void UpdateManager::Regist(IUpdate* update, UpdateMode mode) {
    auto& list = List(mode);
    // Null and repeated registrations are ignored, so an object is listed at most once per mode.
    if (update && std::find(list.begin(), list.end(), update) == list.end()) list.push_back(update);
}

void UpdateManager::Remove(IUpdate* update, UpdateMode mode) {
    auto& list = List(mode);
    auto it = std::find(list.begin(), list.end(), update);
    if (it != list.end()) list.erase(it);
}

void UpdateManager::Forget(IUpdate* update) {
    // Objects may be destroyed when no manager is live, and then there is no list to clean.
    if (!live) return;
    for (size_t mode = 0; mode < live->updateMap.size(); ++mode) live->Remove(update, static_cast<UpdateMode>(mode));
}

void UpdateManager::Walk(std::vector<IUpdate*>& list) {
    // By position against the live length: additions are called in this walk, and a removal
    // shifts the rest forward (the element right after a removed one waits for the next walk).
    for (size_t i = 0; i < list.size(); ++i) list[i]->GameUpdate();
}

void UpdateManager::OnFrame() {
    ZOLVEK::Coroutine::CoroutineManager::Instance()->UpdateCoroutine();
    Walk(List(UpdateMode::Update));
}

void UpdateManager::OnPhysicsStep() { Walk(List(UpdateMode::FixedUpdate)); }

void UpdateManager::OnAfterFrame() { Walk(List(UpdateMode::LateUpdate)); }

void UpdateManager::OnDisabled() { applicationOut = true; }

void UpdateManager::OnDestroying() {
    MonoSingleton::OnDestroying();
    // Another instance being destroyed must not detach the live one.
    if (live == this) live = nullptr;
}
