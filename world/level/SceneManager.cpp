/*
 * Swaps level instances when the level number changes and drives the cars that run between
 * unlocked tolls. A load builds the new level, rescans navigation and empties the previous
 * population; afterwards AddToll fills tolls and starts the traffic. Each toll unlocked in play
 * also gets a first car, which pauses the regular traffic and the worker until its half-way
 * callback releases both. Delayed callbacks hold handles and check them, because the manager, a
 * toll or a road may be gone by the time they run.
 */
#include "world/level/SceneManager.h"

#include <functional>
#include <string>

#include "framework/Extend.h"
#include "framework/Manager/GameManager.h"
#include "framework/Manager/LevelManager.h"
#include "framework/Manager/ObjectPool.h"
#include "framework/TimeHelp.h"
#include "gameplay/player/Player.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/math/Math.h"
#include "platform/math/Quaternion.h"
#include "platform/random/Random.h"
#include "world/level/LevelPrefab.h"
#include "world/locks/Toll.h"
#include "world/roads/Road.h"
#include "world/roads/RoadNamePrompt.h"
#include "world/traffic/AIBahaviour.h"
#include "world/traffic/Car.h"

namespace ZOLVEK::Manager {

LevelPrefab* SceneManager::curLevel() const {
    return _curLevel.Get();
}

bt::Vector3 SceneManager::GetRandomRoadPos() const {
    if (roads.empty()) {
        Extend::Error("SceneManager: GetRandomRoadPos needs a finished road, and the level has none yet");
        return bt::Vector3::Zero();
    }
    const Road* road =
        roads[static_cast<size_t>(bt::Random::Shared().Range(0, static_cast<int>(roads.size())))].Get();
    return road ? road->GetRandomTargetPos() : bt::Vector3::Zero();
}

void SceneManager::OnFirstFrame() {
    // A duplicate is on its way out and must not load a second level.
    if (Existing() != this) return;
    LevelManager::Instance()->RegistOnLevelChangeAction(
        StoredCounter::Listener::Keyed(this, [self = bt::Handle<SceneManager>(this)](int level) {
            if (SceneManager* live = self.Get()) live->LoadLevel(level);
        }));
}

// The new level is built before the graph is scanned, so the scan sees its geometry. tolls and
// roads are emptied after the build, so entries made while the template is being instantiated
// would be lost. update goes off before tolls is cleared because OnFrame indexes tolls without
// testing for an empty list.
void SceneManager::LoadLevel(int level) {
    InstantiateLevel(level);
    if (bt::NavigationGraph* graph = navigationGraph.Get()) graph->Scan();
    if (LevelPrefab* loaded = curLevel()) loaded->ActiveSkyWall();
    update = false;
    tolls.clear();
    roads.clear();
    ReturnTraffic();
    if (GameManager* game = GameManager::Instance()) game->Switch(GameState::Playing);
}

void SceneManager::ReturnTraffic() {
    ObjectPool* pools = ObjectPool::Instance();
    carsLeaving.assign(cars.begin(), cars.end());
    for (const auto& handle : carsLeaving)
        if (Car* car = handle.Get()) pools->Destory(car);
    // Also drops stale entries, which the loop above skipped.
    cars.clear();
    walkersLeaving.assign(aIBahaviours.begin(), aIBahaviours.end());
    for (const auto& handle : walkersLeaving)
        if (AIBahaviour* walker = handle.Get()) pools->Destory(walker);
    aIBahaviours.clear();
    // The copies are members, so clearing them keeps their capacity for the next load.
    carsLeaving.clear();
    walkersLeaving.clear();
}

void SceneManager::AddToll(Toll& toll) {
    tolls.emplace_back(&toll);
    // Tolls unlocked within the first second come from a restored level and get no first car.
    if (GetGameObject().GetWorld().GetClock().Time() > 1.0f) {
        ++firstCarsWaiting;
        // The repeat has no action of its own; it only lasts while the naming prompt is open, and
        // End hangs the car's start on its finish.
        const int id = TimeHelp::Repeat(this, std::function<void()>(),
                                        std::function<bool()>([] { return RoadNamePrompt::Current().IsOpen(); }), 0.0f);
        TimeHelp::End(
            id,
            [self = bt::Handle<SceneManager>(this), entered = bt::Handle<Toll>(&toll)] {
                SceneManager* live = self.Get();
                if (!live) return;
                // Counted down before the toll is looked up and whatever FirstCar decides, so a
                // car that cannot start does not hold up the level's completion.
                --live->firstCarsWaiting;
                if (Toll* gate = entered.Get()) live->FirstCar(*gate);
            },
            0.0f);
    }
    // The toll count is used as seconds, held between 5 and 10: 2 tolls give 5, 7 give 7 and 12
    // give 10.
    interval = static_cast<float>(bt::Math::Clamp(static_cast<int>(tolls.size()), 5, 10));
    BeginUpdate();
}

// Does nothing while traffic already runs, so a further toll does not restart the wait. Switching
// on stamps the current time, which puts the first car a full interval later.
void SceneManager::BeginUpdate() {
    if (tolls.size() < 2 || update) return;
    update = true;
    lastUpdateTime = GetGameObject().GetWorld().GetClock().Time();
}

// Redraws until the result differs from `index`, which can only end with two or more tolls; hence
// the early return, which gives the lone toll whatever the index, or nullptr for none.
Toll* SceneManager::GetEndToll(int index) const {
    const int count = static_cast<int>(tolls.size());
    if (count < 2) return count == 1 ? tolls[0].Get() : nullptr;
    int drawn = index;
    while (drawn == index) drawn = bt::Random::Shared().Range(0, count);
    return tolls[static_cast<size_t>(drawn)].Get();
}

// Everything that can be missing is checked before the worker is frozen and the traffic paused, so
// these early returns leave both untouched.
void SceneManager::FirstCar(Toll& toll) {
    LevelPrefab* level = curLevel();
    if (roads.empty() || !level) return;
    Road* lastRoad = roads.back().Get();
    if (!lastRoad) return;
    const std::vector<bt::Handle<Building>>* buildings = level->GetBuilds(*lastRoad);
    if (!buildings || buildings->empty()) return;
    const bt::GameObject* born = toll.born.Get();
    // A lone toll is both entrance and exit. With three tolls, index 2 is excluded and the exit is
    // toll 0 or 1.
    Toll* end = tolls.size() == 1 ? &toll : GetEndToll(static_cast<int>(tolls.size()) - 1);
    const bt::GameObject* exit = end ? end->die.Get() : nullptr;
    if (!born || !exit) return;

    if (Player* worker = Player::Active()) worker->ActiveMove(false);
    update = false;
    toll.TrapAnim(true);
    const bt::Vector3 start = born->GetTransform().Position();
    Car* car = ObjectPool::Instance()->Instantiate<Car>(CarPath(), start, bt::Quaternion::Identity());
    // Undoes the freeze and the pause, since no car will arrive to run the callback that does so.
    if (!car) {
        if (Player* worker = Player::Active()) worker->ActiveMove(true);
        BeginUpdate();
        return;
    }
    const std::vector<bt::Vector3> path = {lastRoad->GetFarestPos(start), exit->GetTransform().Position()};
    // The number of buildings is copied into the callback because `buildings` points into the
    // level, which may be replaced before the car gets there.
    car->SetAnimPath(
        toll,
        [self = bt::Handle<SceneManager>(this), road = bt::Handle<Road>(lastRoad), walkers = buildings->size()](Car& arrived) {
            SceneManager* live = self.Get();
            if (!live) return;
            for (size_t i = 0; i < walkers; ++i) {
                auto* walker = ObjectPool::Instance()->Instantiate<AIBahaviour>(AIPath(), arrived.renderPos(),
                                                                                bt::Quaternion::Identity());
                if (!walker) continue;
                live->aIBahaviours.emplace_back(walker);
                walker->MoveTarget(live->GetRandomRoadPos());
            }
            live->BeginUpdate();
            // Raised buildings send out walkers of their own once grown, in addition to those
            // created above.
            if (LevelPrefab* level = live->curLevel(); level && road) level->EnableBuilding(*road);
            if (Player* worker = Player::Active()) worker->ActiveMove(true);
        },
        path);
}

void SceneManager::OnFrame() {
    if (!update) return;
    const float now = GetGameObject().GetWorld().GetClock().Time();
    if (now - lastUpdateTime <= interval) return;
    lastUpdateTime = now;
    // BeginUpdate sets update only with two tolls or more, so the range is not empty and
    // GetEndToll can find a different toll.
    const int a = bt::Random::Shared().Range(0, static_cast<int>(tolls.size()));
    Toll* from = tolls[static_cast<size_t>(a)].Get();
    Toll* to = GetEndToll(a);
    if (from && to && from->born) {
        const bt::Vector3 start = from->born->GetTransform().Position();
        if (Car* car = ObjectPool::Instance()->Instantiate<Car>(CarPath(), start, bt::Quaternion::Identity()))
            car->SetEndToll(*to);
        from->TrapAnim(true);
    }
    // Reached only on frames where the interval has just run out, so sweeps fall on those frames:
    // with an interval of 7 and a checkTime of 60, they come about 63 seconds apart.
    if (now - lastCheckTime <= checkTime) return;
    lastCheckTime = now;
    for (size_t i = 0; i < cars.size();) {
        Car* car = cars[i].Get();
        if (car && car->IsReachTargetPoint())
            ObjectPool::Instance()->Destory(car);  // leaves the list: the next one takes its place
        else
            ++i;
    }
}

void SceneManager::InstantiateLevel(int level) {
    if (LevelPrefab* old = curLevel()) Extend::Destory(&old->GetGameObject());
    // Cleared before anything can fail, so each error return below leaves curLevel() as nullptr
    // instead of the old level.
    _curLevel.Reset();
    std::string where = "SceneManager on ";
    where.append(GetGameObject().Path()).append(": level ").append(std::to_string(level));
    if (levels.empty()) {
        Extend::Error(where.append(" has nothing to load: levels lists no template"));
        return;
    }
    const int count = static_cast<int>(levels.size());
    // A stored number below zero still lands on a template.
    const int index = (level % count + count) % count;
    // With 3 templates, level 4 gives index 1, and level -1 gives (-1 + 3) % 3 = 2.
    const bt::TemplateRef& source = levels[static_cast<size_t>(index)];
    bt::GameObject* made = source.asset ? Extend::Instantiate(source.asset) : nullptr;
    if (!made) {
        where.append(" has no level: levels[").append(std::to_string(index)).append("] (\"");
        Extend::Error(where.append(source.path).append("\") could not be built"));
        return;
    }
    _curLevel = made->GetComponent<LevelPrefab>();
    if (!_curLevel) {
        where.append(": the root of \"").append(source.path);
        Extend::Error(where.append("\" has no LevelPrefab; it is not a level"));
        // An instance without the component could not be found again through curLevel(), so it is
        // removed here.
        Extend::Destory(made);
    }
}

}  // namespace ZOLVEK::Manager
