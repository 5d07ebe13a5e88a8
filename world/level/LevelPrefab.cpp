/*
 * Runs a level from placing the worker to declaring it complete. OnFirstFrame moves the worker to
 * the start and listens to every road; each change of type schedules a delayed check, and once no
 * road is left unpaved the game is switched to its Complete state. Roads also serve as keys for
 * finding their building group.
 */
#include "world/level/LevelPrefab.h"

#include <functional>
#include <string>

#include "framework/Extend.h"
#include "framework/Manager/GameManager.h"
#include "framework/TimeHelp.h"
#include "gameplay/player/Player.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "world/level/SceneManager.h"
#include "world/roads/RoadNamePrompt.h"

namespace {
// Framework seconds, counted 0.02 a frame: 25 frames.
constexpr float CompletionCheckDelay = 0.5f;
}  // namespace

void LevelPrefab::CompleteLevelPrefab() {
    for (const auto& handle : roads)
        if (const Road* road = handle.Get(); road && road->roadType.Value() != RoadType::AsphaltRoad) return;
    // Every road change schedules its own check, so several may find all roads paved; the flag
    // lets only the first one through.
    if (completed) return;
    completed = true;
    Extend::Log(Extend::Colorful("路全部铺完，关卡完成", bt::Color::Cyan()));
    SwitchToCompleteWhenSettled();
}

void LevelPrefab::SwitchToCompleteWhenSettled() {
    // The repeat has an empty action and serves only as a wait. Its condition holds while the road
    // name prompt is open or first cars are still waiting, and it captures nothing, so it does not
    // depend on this level.
    const int id = TimeHelp::Repeat(this, std::function<void()>(), std::function<bool()>([] {
                                        const auto* scene = ZOLVEK::Manager::SceneManager::Existing();
                                        return RoadNamePrompt::Current().IsOpen() ||
                                               (scene && scene->firstCarsWaiting > 0);
                                    }),
                                    0.0f);
    // Attaches the switch to the end of that wait, through the id Repeat returned.
    TimeHelp::End(
        id,
        [level = bt::Handle<LevelPrefab>(this)] {
            // A level replaced in the meantime has nothing left to complete.
            if (!level.Get()) return;
            if (auto* game = ZOLVEK::Manager::GameManager::Existing()) game->Switch(ZOLVEK::Manager::GameState::Complete);
        },
        0.0f);
}

void LevelPrefab::ActiveSkyWall() {
    if (bt::GameObject* wall = SkyWall.Get()) wall->SetActive(true);
}

BuildingController* LevelPrefab::GroupOf(const Road& road) const {
    // Groups are matched by the identity of their road, and the first match wins. A road without a
    // group gives null, which the callers check.
    for (const auto& handle : buildingControllers)
        if (BuildingController* group = handle.Get(); group && group->road.Get() == &road) return group;
    return nullptr;
}

void LevelPrefab::EnableBuilding(Road& road) {
    if (BuildingController* group = GroupOf(road)) group->EnableBuilding();
}

const std::vector<bt::Handle<Building>>* LevelPrefab::GetBuilds(Road& road) const {
    const BuildingController* group = GroupOf(road);
    // Points into the group itself, so the result is valid only while that group exists.
    return group ? &group->buildings : nullptr;
}

void LevelPrefab::OnFirstFrame() {
    if (Player* worker = Player::Active()) {
        if (const bt::GameObject* start = startTrans.Get()) {
            bt::Transform& placed = worker->GetTransform();
            placed.SetPosition(start->GetTransform().Position());
            // Only the position comes from the start object; the worker's rotation is reset
            // whatever way that object faces.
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
                // The new type is ignored here, because the delayed check reads the state of all
                // roads for itself.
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
