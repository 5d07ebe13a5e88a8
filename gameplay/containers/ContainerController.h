#pragma once
// The worker's back: one container per piece type, each with a capacity in room units (the room
// of the type's template times the pieces held).
#include <limits>
#include <map>
#include <string_view>
#include <vector>

#include "gameplay/containers/Container.h"
#include "gameplay/pieces/CollectableObjectBase.h"
#include "gameplay/pieces/StackObjectType.h"
#include "platform/core/Component.h"

// How much of one type the controller holds, in room units.
struct ContainerCapacity {
    StackObjectType stackObjectType = StackObjectType::Sand;
    int maxRoom = std::numeric_limits<int>::max();
};

class ContainerController : public bt::Component {
public:
    // One per type, set in the level; a second one of a type is refused.
    std::vector<ContainerCapacity> capacities;

    // Into the container of the piece's type unless that is full: physics off, parked under this
    // object, inContainer set to this object's layer. False, and nothing changed, otherwise.
    bool AddRoom(CollectableObjectBase* piece);
    // Used room of the type's container is at or above its capacity; true for a type it has no
    // container for, where nothing fits.
    bool ReachMaxRoom(StackObjectType type);
    // Used room, in room units.
    int GetRoom(StackObjectType type);

protected:
    void OnCreated() override;

private:
    struct Place {
        int maxRoom;
        Container container;
    };

    // nullptr, reported with the call's name, for a type without a container.
    Place* Find(StackObjectType type, std::string_view call);
    static int UsedRoom(StackObjectType type, const Place& place);

    std::map<StackObjectType, Place> containerMap;
};
