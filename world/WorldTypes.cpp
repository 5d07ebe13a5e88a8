/*
 * Registers the world's types by calling each area's own function in turn, roads first, ahead of
 * the cracks that refer to Road.
 */
#include "world/WorldTypes.h"

#include "world/cracks/CrackTypes.h"
#include "world/level/LevelTypes.h"
#include "world/locks/LockTypes.h"
#include "world/traffic/TrafficTypes.h"
#include "world/roads/RoadTypes.h"
#include "world/tools/ToolsTypes.h"

void RegisterWorldTypes() {
    RegisterRoadTypes();
    RegisterLockTypes();
    RegisterTrafficTypes();
    RegisterCrackTypes();
    RegisterLevelTypes();
    RegisterToolsTypes();
}
