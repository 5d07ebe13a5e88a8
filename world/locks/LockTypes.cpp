/*
 * Describes the lock components to the type registry: their base, the fields that can be set by
 * name, and checks for references that spawning depends on. Adding a field to a component does not
 * register it; it needs a line here too.
 */
#include "world/locks/LockTypes.h"

#include "platform/assets/TypeRegistry.h"
#include "world/locks/Barrier.h"
#include "world/locks/Building.h"
#include "world/locks/BuildingController.h"
#include "world/locks/GlobalCamera.h"
#include "world/locks/LockObject.h"
#include "world/locks/RepairShop.h"
#include "world/locks/Toll.h"
#include "world/locks/ZebraCrossing.h"

void RegisterLockTypes() {
    bt::TypeRegistry& types = bt::TypeRegistry::Global();
    // The road is the placing level's to set, so a lock template alone has none: not checked.
    types.Add<LockObject>().Field("road", &LockObject::road);
    // Has no fields of its own; road comes from the LockObject base.
    types.Add<Barrier>().Base<LockObject>();
    types.Add<ZebraCrossing>().Base<LockObject>();
    types.Add<Toll>()
        .Base<LockObject>()
        .Field("render", &Toll::render)
        .Field("boxCollider", &Toll::boxCollider)
        .Field("container", &Toll::container)
        .Field("trap", &Toll::trap)
        .Field("upAngle", &Toll::upAngle)
        .Field("born", &Toll::born)
        .Field("die", &Toll::die)
        .Check([](const Toll& toll, auto& problems) {
            // The scene manager sends no first car when the entry toll's born or the exit toll's
            // die is missing, so both are reported here.
            if (!toll.born.IsSet()) problems.push_back({"born", "is not set: cars have nowhere to start"});
            if (!toll.die.IsSet()) problems.push_back({"die", "is not set: cars have nowhere to end"});
        });
    types.Add<Building>()
        .Field("minCount", &Building::minCount)
        .Field("maxCount", &Building::maxCount)
        .Field("bornTrans", &Building::bornTrans)
        .Check([](const Building& building, auto& problems) {
            // Building::CreateAI needs this as the walkers' starting position and rotation.
            if (!building.bornTrans.IsSet()) problems.push_back({"bornTrans", "is not set: no walker can come out"});
        });
    types.Add<BuildingController>()
        .Base<LockObject>()
        .Field("buildings", &BuildingController::buildings)
        .Field("registRoadAction", &BuildingController::registRoadAction);
    // Derives from Component directly, so it has no LockObject base and no road.
    types.Add<RepairShop>().Field("waitTrans", &RepairShop::waitTrans).Field("virCamera", &RepairShop::virCamera);
    types.Add<GlobalCamera>();
}
