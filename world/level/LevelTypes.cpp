/*
 * Registers the level root and the scene manager under the field names listed here, and attaches
 * CheckLevels to the list of level templates.
 */
#include "world/level/LevelTypes.h"

#include "platform/assets/TypeRegistry.h"
#include "world/level/LevelDataChecks.h"
#include "world/level/LevelPrefab.h"
#include "world/level/SceneManager.h"

void RegisterLevelTypes() {
    bt::TypeRegistry& types = bt::TypeRegistry::Global();
    types.Add<LevelPrefab>()
        .Field("startTrans", &LevelPrefab::startTrans)
        .Field("roads", &LevelPrefab::roads)
        .Field("buildingControllers", &LevelPrefab::buildingControllers)
        .Field("SkyWall", &LevelPrefab::SkyWall);
    using ZOLVEK::Manager::SceneManager;
    // Only setup values are registered; the live lists and interval are left out because AddToll
    // and the level load work them out during play.
    types.Add<SceneManager>()
        .Field("levels", &SceneManager::levels)
        .Field("navigationGraph", &SceneManager::navigationGraph)
        .Field("checkTime", &SceneManager::checkTime)
        .Check([](const SceneManager& scenes, auto& problems) { CheckLevels(scenes.levels, problems); });
}
