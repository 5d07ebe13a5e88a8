#pragma once
// A group of buildings tied to one road. The scene manager raises it when the road's first car is
// half-way, and a road restored with its name raises it at start-up; with registRoadAction it also
// follows its road like any lock.
#include <vector>

#include "platform/core/Object.h"
#include "world/locks/Building.h"
#include "world/locks/LockObject.h"

class BuildingController : public LockObject {
public:
    std::vector<bt::Handle<Building>> buildings;
    bool registRoadAction = false;

    void UnLock(bool unlock) override;
    void EnableBuilding();

protected:
    void LockStart() override {
        if (registRoadAction) LockObject::LockStart();
    }
};
