#pragma once
// Loads the level template that belongs to the current level number and keeps the level's live
// population: the unlocked tolls, the finished roads, the cars and the walkers. It runs the traffic
// between the tolls and the first car that brings a newly finished road to life.
#include <string_view>
#include <vector>

#include "framework/Manager/MonoSingleton.h"
#include "framework/Manager/PoolHandle.h"
#include "platform/assets/Template.h"
#include "platform/core/Object.h"
#include "platform/math/Vector3.h"
#include "platform/nav/NavigationGraph.h"

class AIBahaviour;
class Car;
class LevelPrefab;
class Road;
class Toll;

namespace ZOLVEK::Manager {

class SceneManager : public MonoSingleton<SceneManager> {
public:
    // One per level, in level order; the numbers go round them once past the last.
    std::vector<bt::TemplateRef> levels;
    // The instance of the current level; nullptr before the first load.
    LevelPrefab* curLevel() const;
    static std::string_view CarPath() { return "Prefabs/Car"; }
    static std::string_view AIPath() { return "Prefabs/AI"; }
    // Seconds between two cars of the traffic.
    float interval = 5.0f;
    // When the last car of the traffic started, or the traffic was switched on.
    float lastUpdateTime = 0.0f;
    // Re-scanned after each level load.
    bt::Handle<bt::NavigationGraph> navigationGraph;
    // The traffic runs.
    bool update = false;
    // The unlocked tolls of the current level, in order of unlocking.
    std::vector<bt::Handle<Toll>> tolls;
    // The cars alive; each adds itself when it wakes and leaves when it goes back to its pool.
    // Pool handles: a car recycled and taken again is never reached through its old entry.
    std::vector<PoolHandle<Car>> cars;
    // The finished roads of the current level, in the order they were finished; roads add themselves.
    std::vector<bt::Handle<Road>> roads;
    // The walkers alive; a walker's entry goes stale when it returns to its pool.
    std::vector<PoolHandle<AIBahaviour>> aIBahaviours;
    // Seconds between two sweeps for arrived cars.
    float checkTime = 60.0f;
    float lastCheckTime = 0.0f;
    // First cars still waiting for the naming prompt to close; a finished level waits for them.
    int firstCarsWaiting = 0;

    // A toll that unlocked. Past the first second of the game its first car drives in once the
    // naming prompt is closed; the interval follows the number of tolls.
    void AddToll(Toll& toll);
    // Switches the traffic on once two tolls are unlocked.
    void BeginUpdate();
    // A random target point of a random finished road.
    bt::Vector3 GetRandomRoadPos() const;

protected:
    // Registers for level changes, which loads the current level at once.
    void OnFirstFrame() override;
    // The traffic: a car from a random toll to another every interval.
    void OnFrame() override;

private:
    // A random toll other than the one at `index`; needs two tolls.
    Toll* GetEndToll(int index) const;
    // The newly unlocked toll's first car: into the last finished road and out again, leaving a
    // walker per building half-way and raising the road's buildings.
    void FirstCar(Toll& toll);
    // Back to their pools; each leaves its list as it goes, so the lists are walked from copies.
    void ReturnTraffic();
    void LoadLevel(int level);
    // Replaces the current level instance with one of the template for `level`.
    void InstantiateLevel(int level);

    bt::Handle<LevelPrefab> _curLevel;
    std::vector<PoolHandle<Car>> carsLeaving;
    std::vector<PoolHandle<AIBahaviour>> walkersLeaving;
};

}  // namespace ZOLVEK::Manager
