#pragma once
// The worker's back: one container per piece type, each reached by the type it holds.
#include <functional>
#include <map>
#include <string_view>
#include <vector>

#include "gameplay/containers/ContainerObject.h"
#include "gameplay/pieces/CollectableObjectBase.h"
#include "gameplay/pieces/StackObjectType.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

class ContainerController : public bt::Component {
public:
    // One per type, set in the level; a second one of a type is refused.
    std::vector<bt::Handle<ContainerObject>> cinfos;
    std::map<StackObjectType, bt::Handle<ContainerObject>> containerMap;
    bool isInited = false;
    // Registrations that arrived before the map was built.
    std::vector<std::function<void()>> onWaitInit;

    // Each operation on a type without a container is reported: adding refuses, ReachMaxRoom is
    // true (nothing fits), the rooms read 0 and the rest do nothing.
    bool AddRoom(CollectableObjectBase* piece);
    // A new piece at this object's world position.
    bool AddRoom(StackObjectType type);
    CollectableObjectBase* SubRoom(StackObjectType type);
    void RegistOnRoomChangeAction(StackObjectType type, ContainerObject::RoomChangeAction action);
    void Clear();
    bool ReachMaxRoom(StackObjectType type);
    // Room units.
    int GetRoom(StackObjectType type);
    int GetMaxRoom(StackObjectType type);
    void FreshOnRoomChangeAction(StackObjectType type);

protected:
    void OnCreated() override;

private:
    // nullptr, reported with the call's name, for a type without a container.
    ContainerObject* Find(StackObjectType type, std::string_view call);
};
