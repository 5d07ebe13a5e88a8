/*
 * Moves pieces between a tray and the worker's container while the worker is inside the trigger.
 * Stepping on sets the pace from the load and registers the pad with UpdateManager. GameUpdate
 * then makes one transfer each time the interval has passed, through Unload or Load, until
 * stepping off or disabling removes the pad. The interval is not worked out again during a visit,
 * however the load changes.
 */
#include "gameplay/machines/StoreMachine.h"

#include <algorithm>

#include "framework/Layer.h"
#include "framework/UpdateManager.h"
#include "gameplay/containers/ContainerController.h"
#include "gameplay/pieces/StackObjectManager.h"
#include "gameplay/player/Player.h"
#include "platform/audio/Audio.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/math/Math.h"

namespace {
// Captures nothing, so handing it to every coin allocates nothing.
const CollectableObjectBase::Action Recycle = [](CollectableObjectBase* piece) {
    if (StackObjectManager* factory = StackObjectManager::Existing()) factory->RecycleCollectableObject(piece);
};
}  // namespace

bool StoreMachine::IsWorker(const bt::Collider& other) const {
    return storeType != StoreType::None && other.GetGameObject().Layer() == Layer::Player;
}

void StoreMachine::OnTriggerEntered(bt::Collider& other) {
    if (!IsWorker(other)) return;
    ContainerObject* tray = container.Get();
    Player* worker = Player::Active();
    ContainerController* back = worker ? worker->container.Get() : nullptr;
    // A pad without its tray was reported when it loaded; it stands idle.
    if (!tray || !back) return;
    lastUpdateTime = Now();
    // A Set pad goes by what the worker carries of the tray's type, a Get pad by what the tray
    // holds.
    const int load = storeType == StoreType::Set ? back->GetRoom(tray->stackObjectType) : tray->container.Room();
    // With nothing to move the quotient is infinite and the pace the slowest.
    interval = load > 0 ? bt::Math::Clamp(1.0f / static_cast<float>(load), 0.0f, MaxInterval) : MaxInterval;
    // Several pieces a transfer make up for an interval shorter than a frame: a load of 50 gives
    // 0.02 seconds, and with frames of 0.05 the quotient 2.5 is cut to 2, plus 1 makes 3. For
    // loads up to 10 the interval stays at 0.1.
    preCount = static_cast<int>(GetGameObject().GetWorld().GetClock().SmoothDeltaTime() / interval) + 1;
    if (UpdateManager* updates = UpdateManager::Instance()) updates->Regist(this, UpdateMode::Update);
}

void StoreMachine::OnTriggerExited(bt::Collider& other) {
    if (!IsWorker(other)) return;
    if (UpdateManager* updates = UpdateManager::Existing()) updates->Remove(this, UpdateMode::Update);
}

void StoreMachine::OnDisabled() {
    if (UpdateManager* updates = UpdateManager::Existing()) updates->Remove(this, UpdateMode::Update);
}

void StoreMachine::GameUpdate() {
    const float now = Now();
    if (now - lastUpdateTime <= interval) return;
    lastUpdateTime = now;
    ContainerObject* tray = container.Get();
    Player* worker = Player::Active();
    ContainerController* back = worker ? worker->container.Get() : nullptr;
    if (!tray || !back) return;
    if (storeType == StoreType::Set) Unload(*tray, *back);
    else if (storeType == StoreType::Get) Load(*tray, *back);
}

void StoreMachine::Unload(ContainerObject& tray, ContainerController& back) {
    for (int i = 0; i < preCount; ++i) {
        CollectableObjectBase* piece = back.SubRoom(tray.stackObjectType);
        if (!piece) return;
        if (tray.AddRoom(piece)) {
            if (i == 0) bt::Audio::Play("Unload");  // one knock a batch, not one a piece
            continue;
        }
        // A full tray: the piece it refuses goes back where it came from, with the room it left.
        back.AddRoom(piece);
        return;
    }
}

void StoreMachine::Load(ContainerObject& tray, ContainerController& back) {
    if (tray.Empty()) return;
    // A tray holding 2 cuts a preCount of 3 to 2, and it stays lowered until the worker next steps
    // on.
    preCount = std::min(preCount, tray.container.Room());
    for (int i = 0; i < preCount; ++i) {
        if (immediatelyRecycle) {
            if (CollectableObjectBase* piece = tray.SubRoom()) piece->SpecialDeal(Recycle);
        } else if (!back.ReachMaxRoom(tray.stackObjectType)) {
            // The worker's room is checked before each piece leaves the tray, so what does not fit
            // stays there. The recycling branch needs no such check, as its pieces do not go onto
            // the worker.
            back.AddRoom(tray.SubRoom());
        }
    }
}

float StoreMachine::Now() const { return GetGameObject().GetWorld().GetClock().Time(); }
