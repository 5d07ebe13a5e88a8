/*
 * Describes the container components to the type registry: their fields by name and which of them
 * are layouts. State that the components build for themselves while running is left out.
 */
#include "gameplay/containers/ContainerTypes.h"

#include "gameplay/containers/ContainerController.h"
#include "gameplay/containers/ContainerObject.h"
#include "gameplay/containers/ContainerRoomLimit.h"
#include "gameplay/containers/ContainerSortBase.h"
#include "gameplay/containers/ContainerSortFree.h"
#include "gameplay/containers/ContainerSortHideSelf.h"
#include "gameplay/containers/ContainerSortMulti.h"
#include "gameplay/containers/ContainerSortSingle.h"
#include "platform/assets/TypeRegistry.h"

void RegisterContainerTypes() {
    bt::TypeRegistry& types = bt::TypeRegistry::Global();
    types.Add<ContainerRoomLimit>().Field("upgradeType", &ContainerRoomLimit::upgradeType);
    // Sort is pure virtual here, so this entry serves as the base of the four layouts below and
    // has no instances of its own.
    types.Add<ContainerSortBase>();
    types.Add<ContainerSortFree>().Base<ContainerSortBase>();
    types.Add<ContainerSortHideSelf>().Base<ContainerSortBase>();
    types.Add<ContainerSortSingle>().Base<ContainerSortBase>().Field("height", &ContainerSortSingle::height);
    types.Add<ContainerSortMulti>()
        .Base<ContainerSortBase>()
        .Field("height", &ContainerSortMulti::height)
        .Field("puts", &ContainerSortMulti::puts);
    // containerSortBase is not listed because OnCreated looks it up. For a saved container the ID
    // is replaced on its first frame.
    types.Add<ContainerObject>()
        .Field("stackObjectType", &ContainerObject::stackObjectType)
        .Field("roomLimit", &ContainerObject::roomLimit)
        .Field("ID", &ContainerObject::ID)
        .Field("save", &ContainerObject::save);
    // OnCreated builds containerMap from this list.
    types.Add<ContainerController>().Field("cinfos", &ContainerController::cinfos);
}
