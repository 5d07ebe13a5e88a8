#include "world/WorldTypes.h"

#include "world/level/LevelTypes.h"
#include "world/roads/RoadTypes.h"

void RegisterWorldTypes() {
    RegisterRoadTypes();
    RegisterLevelTypes();
}
