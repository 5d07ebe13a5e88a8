#pragma once
// The root of every level template: puts the worker at the level's start, lists the level's roads
// and its surrounding wall, and marks the level completed once every road is asphalt.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "world/roads/Road.h"

class LevelPrefab : public bt::Component {
public:
    // Where the worker starts.
    bt::Handle<bt::GameObject> startTrans;
    // Every road of the level.
    std::vector<bt::Handle<Road>> roads;
    // The wall around the level, switched on when the level loads.
    bt::Handle<bt::GameObject> SkyWall;
    // Set once every road is asphalt.
    bool completed = false;

    // Logs the level's completion the first time every road is asphalt; changes nothing else.
    void CompleteLevelPrefab();
    void ActiveSkyWall();

protected:
    // Places the worker and asks for a completion check half a second after each change of a road's
    // type, and once per road at once, which is how a level restored fully paved completes.
    void OnFirstFrame() override;

private:
    void ScheduleCompletionCheck();
};
