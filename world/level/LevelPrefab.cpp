#include "world/level/LevelPrefab.h"

#include <string>

#include "framework/Extend.h"
#include "framework/TimeHelp.h"
#include "gameplay/player/Player.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"

namespace {
// Framework seconds, counted 0.02 a frame: 25 frames.
constexpr float CompletionCheckDelay = 0.5f;
}  // namespace

void LevelPrefab::CompleteLevelPrefab() {
    for (const auto& handle : roads)
        if (const Road* road = handle.Get(); road && road->roadType.Value() != RoadType::AsphaltRoad) return;
    if (completed) return;
    completed = true;
    Extend::Log(Extend::Colorful("路全部铺完，关卡完成", bt::Color::Cyan()));
}

void LevelPrefab::ActiveSkyWall() {
    if (bt::GameObject* wall = SkyWall.Get()) wall->SetActive(true);
}

BuildingController* LevelPrefab::GroupOf(const Road& road) const {
    for (const auto& handle : buildingControllers)
        if (BuildingController* group = handle.Get(); group && group->road.Get() == &road) return group;
    return nullptr;
}

void LevelPrefab::EnableBuilding(Road& road) {
    if (BuildingController* group = GroupOf(road)) group->EnableBuilding();
}

const std::vector<bt::Handle<Building>>* LevelPrefab::GetBuilds(Road& road) const {
    const BuildingController* group = GroupOf(road);
    return group ? &group->buildings : nullptr;
}

void LevelPrefab::OnFirstFrame() {
    if (Player* worker = Player::Active()) {
        if (const bt::GameObject* start = startTrans.Get()) {
            bt::Transform& placed = worker->GetTransform();
            placed.SetPosition(start->GetTransform().Position());
            placed.SetRotation(bt::Quaternion::Identity());
        } else {
            std::string text = "LevelPrefab on ";
            Extend::Error(text.append(GetGameObject().Path())
                              .append(": startTrans is not set, so the worker stays where it is"));
        }
    }
    for (const auto& handle : roads) {
        Road* road = handle.Get();
        if (!road) continue;
        road->roadType.Regist(Changeable<RoadType>::Listener::Keyed(
            this, [level = bt::Handle<LevelPrefab>(this)](RoadType, RoadType) {
                if (LevelPrefab* live = level.Get()) live->ScheduleCompletionCheck();
            }));
    }
}

void LevelPrefab::ScheduleCompletionCheck() {
    // Timers outlive components: the check runs only if the level is still there.
    TimeHelp::Delay(
        this,
        [level = bt::Handle<LevelPrefab>(this)] {
            if (LevelPrefab* live = level.Get()) live->CompleteLevelPrefab();
        },
        CompletionCheckDelay);
}
