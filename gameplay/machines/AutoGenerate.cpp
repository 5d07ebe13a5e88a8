/*
 * Puts one new piece into the container whenever more than interval seconds have passed on the
 * game clock, and is registered with UpdateManager only between enabling and disabling.
 */
#include "gameplay/machines/AutoGenerate.h"

#include "framework/UpdateManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

void AutoGenerate::OnEnabled() {
    // Dating the last piece one interval back lets the first later update pass the time test at
    // once.
    lastUpdateTime = Now() - interval;
    if (UpdateManager* updates = UpdateManager::Instance()) updates->Regist(this, UpdateMode::Update);
}

void AutoGenerate::OnDisabled() {
    if (UpdateManager::isApplicationOut()) return;
    if (UpdateManager* updates = UpdateManager::Existing()) updates->Remove(this, UpdateMode::Update);
}

void AutoGenerate::GameUpdate() {
    const float now = Now();
    if (now - lastUpdateTime <= interval) return;
    lastUpdateTime = now;
    // A new piece the container refuses goes straight back to its pool.
    if (ContainerObject* target = containerObject.Get()) target->AddRoom(stackObjectType, GetTransform().Position());
}

float AutoGenerate::Now() const { return GetGameObject().GetWorld().GetClock().Time(); }
