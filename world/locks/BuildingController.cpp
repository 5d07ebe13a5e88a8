/*
 * Passes a raise or flatten call on to each building that still exists.
 */
#include "world/locks/BuildingController.h"

void BuildingController::UnLock(bool unlock) {
    for (const auto& handle : buildings)
        if (Building* building = handle.Get()) building->Active(unlock);
}

void BuildingController::EnableBuilding() {
    UnLock(true);
}
