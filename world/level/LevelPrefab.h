#pragma once
// The root of every level template: puts the worker at the level's start, lists the level's roads,
// building groups and surrounding wall, and marks the level completed once every road is asphalt.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "world/locks/BuildingController.h"
#include "world/roads/Road.h"

class LevelPrefab : public bt::Component {
public:
    // Where the worker starts.
    bt::Handle<bt::GameObject> startTrans;
    // Every road of the level.
    std::vector<bt::Handle<Road>> roads;
    // The building groups, each tied to one road.
    std::vector<bt::Handle<BuildingController>> buildingControllers;
    // The wall around the level, switched on when the level loads.
    bt::Handle<bt::GameObject> SkyWall;
    // Set once every road is asphalt.
    bool completed = false;

    // The first time every road is asphalt: logs the level's completion and switches the game to
    // Complete once the naming prompt is closed and no first car waits, so the player sees the last
    // road come alive before the reward.
    void CompleteLevelPrefab();
    void ActiveSkyWall();
    // Raises the buildings of the first group tied to `road`; nothing when none is.
    void EnableBuilding(Road& road);
    // The buildings of the first group tied to `road`; nullptr when none is.
    const std::vector<bt::Handle<Building>>* GetBuilds(Road& road) const;

protected:
    // Places the worker and asks for a completion check half a second after each change of a road's
    // type, and once per road at once, which is how a level restored fully paved completes.
    void OnFirstFrame() override;

private:
    void ScheduleCompletionCheck();
    void SwitchToCompleteWhenSettled();
    BuildingController* GroupOf(const Road& road) const;
};
