#pragma once
// One place that holds pieces of one type: its stack, its layout, its capacity, its listeners,
// and, when saved, its piece count in the stored settings so it refills when the level starts.
#include <functional>
#include <string>
#include <vector>

#include "gameplay/containers/Container.h"
#include "gameplay/containers/ContainerRoomLimit.h"
#include "gameplay/containers/ContainerSortBase.h"
#include "gameplay/pieces/CollectableObjectBase.h"
#include "gameplay/pieces/StackObjectType.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Vector3.h"

class ContainerObject : public bt::Component {
public:
    // Called with (used room, max room), both in room units.
    using RoomChangeAction = std::function<void(int, int)>;

    // Decides the cost per piece; added pieces are not checked against it.
    StackObjectType stackObjectType = StackObjectType::Sand;
    Container container;
    // Found on this object at creation; a hide-self layout is added when there is none.
    bt::Handle<ContainerSortBase> containerSortBase;
    // May sit on another object, shared; found on this one when empty. None at all: no limit.
    bt::Handle<ContainerRoomLimit> roomLimit;
    std::vector<RoomChangeAction> onRoomChange;
    std::string ID;
    bool save = true;

    // False, nothing changed, when full; else the piece flies into place and the count is stored.
    bool AddRoom(CollectableObjectBase* piece);
    // A new piece from its pool; one that does not fit goes straight back there.
    bool AddRoom(StackObjectType type, bt::Vector3 position);
    // The top piece, left where it is with its model shown; nullptr when empty.
    CollectableObjectBase* SubRoom();
    // Called at once with the current values, then on every change; never removed.
    void RegistOnRoomChangeAction(RoomChangeAction action);
    void FreshOnRoomChangeAction();
    // Every piece back to its pool, without storing the count or telling the listeners.
    void Clear();

    // Room units: pieces times the room of the type's template.
    int UsedRoom() const;
    int MaxRoom() const;
    bool ReachMaxRoom() const;
    bool Empty() const { return container.Room() <= 0; }

protected:
    void OnCreated() override;
    // Refills from the stored count, so the pieces fly in as the level starts.
    void OnFirstFrame() override;

private:
    // Listeners hear of adds and takes only where there is a capacity to show.
    void NotifyLimited();
    void StoreCount();
    // For a piece made for this container: one that does not fit goes back to its pool.
    bool AddNew(CollectableObjectBase* piece);
};
