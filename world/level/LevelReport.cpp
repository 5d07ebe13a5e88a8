#include "world/level/LevelReport.h"

#include "platform/assets/EnumInfo.h"

#include "world/level/LevelPrefab.h"
#include "world/level/SceneManager.h"

namespace {

nlohmann::json RoadReport(const Road& road) {
    nlohmann::json coverage = nlohmann::json::array();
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
