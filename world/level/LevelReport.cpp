/*
 * Builds the two JSON snapshots of the state report by reading the scene manager and, through it,
 * the current level. Both functions look the manager up with Existing() and return their empty
 * result when there is none. Neither changes the game. Handles that no longer resolve are skipped,
 * so a reported list can be shorter than the list it was read from.
 */
#include "world/level/LevelReport.h"

#include "platform/assets/EnumInfo.h"

#include "world/level/LevelPrefab.h"
#include "world/level/SceneManager.h"
#include "world/locks/Toll.h"
#include "world/traffic/AIBahaviour.h"
#include "world/traffic/Car.h"

namespace {

nlohmann::json RoadReport(const Road& road) {
    nlohmann::json coverage = nlohmann::json::array();
    // A counter that is gone adds no entry, so positions in the coverage list need not match those
    // in changeCounters.
    for (const auto& handle : road.changeCounters)
        if (const bt::PaintCoverageCounter* counter = handle.Get()) coverage.push_back(counter->Ratio());
    const bt::WorldTextLabel* label = road.nameLabel.Get();
    return {{"name", road.GetGameObject().Name()},
            {"type", bt::EnumInfo<RoadType>::NameOf(road.roadType.Value())},
            {"displayName", label ? label->text : ""},
            {"coverage", std::move(coverage)}};
}

}  // namespace

nlohmann::json RoadsReport() {
    nlohmann::json roads = nlohmann::json::array();
    const auto* scenes = ZOLVEK::Manager::SceneManager::Existing();
    const LevelPrefab* level = scenes ? scenes->curLevel() : nullptr;
    if (!level) return roads;
    for (const auto& handle : level->roads)
        if (const Road* road = handle.Get()) roads.push_back(RoadReport(*road));
    return roads;
}

nlohmann::json TownReport() {
    nlohmann::json town = {{"tolls", nlohmann::json::array()}, {"cars", 0}, {"walkers", 0}, {"buildings", 0}};
    const auto* scenes = ZOLVEK::Manager::SceneManager::Existing();
    if (!scenes) return town;
    for (const auto& toll : scenes->tolls)
        if (toll) town["tolls"].push_back(toll->GetGameObject().Name());
    int cars = 0;
    // An entry counts only if it resolves and its object is switched on: of one live, one stale
    // and one inactive car, the result is 1.
    for (const auto& car : scenes->cars) cars += car && car->GetGameObject().ActiveSelf() ? 1 : 0;
    int walkers = 0;
    for (const auto& walker : scenes->aIBahaviours) walkers += walker && walker->GetGameObject().ActiveSelf() ? 1 : 0;
    town["cars"] = cars;
    town["walkers"] = walkers;
    int raised = 0;
    // Buildings are reached through the level; without one this stays 0 while tolls, cars and
    // walkers are still reported.
    if (const LevelPrefab* level = scenes->curLevel())
        for (const auto& group : level->buildingControllers)
            if (group)
                for (const auto& building : group->buildings) raised += building && building->Raised() ? 1 : 0;
    town["buildings"] = raised;
    return town;
}
