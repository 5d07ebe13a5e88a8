#pragma once
// A pad with a tray where pieces change hands with the worker while it stands on the pad: a Set
// pad unloads the worker's pieces of the tray's type, a Get pad loads the tray's pieces onto the
// worker, or, with immediatelyRecycle, pays them out at once (a cash pad). The pace is set when the
// worker steps on: the more there is to move, the shorter the interval, and several pieces go per
// transfer when the interval is shorter than a frame.
#include "framework/IUpdate.h"
#include "gameplay/containers/ContainerObject.h"
#include "gameplay/machines/StoreType.h"
#include "gameplay/pieces/CollectableObjectBase.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"

class ContainerController;

class StoreMachine : public bt::Component, public IUpdate {
public:
    // Transfers are never further apart than this: ten a second.
    static constexpr float MaxInterval = 0.1f;

    StoreType storeType = StoreType::None;
    // The tray; its stackObjectType is what the pad handles.
    bt::Handle<ContainerObject> container;
    // Get pads only: each piece goes to its SpecialDeal (coins pay out) and back to its pool.
    bool immediatelyRecycle = false;
    // Seconds between transfers, set when the worker steps on.
    float interval = MaxInterval;
    float lastUpdateTime = 0.0f;
    // Pieces per transfer, set when the worker steps on; a Get pad lowers it to what its tray holds.
    int preCount = 1;

    // One transfer when the interval has passed; runs while the worker stands on the pad.
    void GameUpdate() override;

    // The tray of a pad that may be missing or lack one: null then.
    static ContainerObject* TrayOf(const bt::Handle<StoreMachine>& pad) {
        StoreMachine* machine = pad.Get();
        return machine ? machine->container.Get() : nullptr;
    }

protected:
    void OnTriggerEntered(bt::Collider& other) override;
    void OnTriggerExited(bt::Collider& other) override;
    // A pad switched off mid-visit must not keep moving pieces.
    void OnDisabled() override;

private:
    bool IsWorker(const bt::Collider& other) const;
    void Unload(ContainerObject& tray, ContainerController& back);
    void Load(ContainerObject& tray, ContainerController& back);
    float Now() const;
};
