#include "gameplay/containers/ContainerTypes.h"

#include "gameplay/containers/ContainerController.h"
#include "platform/assets/TypeRegistry.h"

void RegisterContainerTypes() {
    bt::TypeRegistry& types = bt::TypeRegistry::Global();
    types.Add<ContainerCapacity>()
        .Field("stackObjectType", &ContainerCapacity::stackObjectType)
        .Field("maxRoom", &ContainerCapacity::maxRoom);
    types.Add<ContainerController>().Field("capacities", &ContainerController::capacities);
}
