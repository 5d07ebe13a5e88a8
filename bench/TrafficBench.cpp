// Level 1 with both east and west roads paved: 50 cars driving between the two tolls and 150
// walkers strolling the finished roads, on the null device. Measures the traffic step alone (every
// agent's logic and its look's steering), the whole frame, and one path query across the level.
// Counters: agents alive at the end, heap allocations per frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/session/GameSession.h"
#include "bench/AllocationCounter.h"
#include "bench/FrameTime.h"
#include "framework/Manager/LevelManager.h"
#include "framework/Manager/ObjectPool.h"
#include "framework/PlayerPrefsHelp.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavGrid.h"
#include "platform/nav/NavigationGraph.h"
#include "world/level/SceneManager.h"
#include "world/locks/Toll.h"
#include "world/traffic/AIBahaviour.h"
#include "world/traffic/Car.h"

namespace {

constexpr int Cars = 50;
constexpr int Walkers = 150;

// The steering hook is the engine's to call; the bench calls it to time the traffic on its own.
struct SteeringStep : bt::NavAgent {
    using bt::NavAgent::OnFrame;
};

class BusyTown {
public:
    BusyTown() {
        if (!session.Start()) return;
        session.RunFrame(bench::FrameSeconds);
        // The next level number loads level 1 again (the list goes round), with these roads paved.
        auto* levels = ZOLVEK::Manager::LevelManager::Instance();
        const std::string next = std::to_string(levels->Level() + 1);
        for (const char* road : {"Road2", "Road3"}) {
            PlayerPrefsHelp::Save(next + road, 1);
            PlayerPrefsHelp::Save(next + road + "_Name", std::string(road) + " Street");
        }
        levels->NextLevel();
        for (int i = 0; i < 90; ++i) session.RunFrame(bench::FrameSeconds);
        scenes = ZOLVEK::Manager::SceneManager::Existing();
        if (!scenes || scenes->tolls.size() < 2) return;
        // No new cars while measuring: the fifty below are the traffic.
        scenes->update = false;
        // Twice the agents once, so their pools, looks and paths have grown before the measuring.
        Populate();
        for (int i = 0; i < 30; ++i) session.RunFrame(bench::FrameSeconds);
        using ZOLVEK::Manager::ObjectPool;
        std::vector<ZOLVEK::Manager::PoolHandle<Car>> cars(scenes->cars.begin(), scenes->cars.end());
        for (const auto& car : cars)
            if (car) ObjectPool::Instance()->Destory(car.Get());
        std::vector<ZOLVEK::Manager::PoolHandle<AIBahaviour>> walkers(scenes->aIBahaviours.begin(),
                                                                      scenes->aIBahaviours.end());
        for (const auto& walker : walkers)
            if (walker) ObjectPool::Instance()->Destory(walker.Get());
        Populate();
        for (int i = 0; i < 30; ++i) session.RunFrame(bench::FrameSeconds);
        ready = true;
    }

    int Alive() const {
        int alive = 0;
        for (const auto& car : scenes->cars) alive += car ? 1 : 0;
        for (const auto& walker : scenes->aIBahaviours) alive += walker ? 1 : 0;
        return alive;
    }

    // Every agent's logic, then its look's steering, as a frame runs them.
    void TrafficStep() {
        auto steer = &SteeringStep::OnFrame;
        for (const auto& car : scenes->cars)
            if (Car* live = car.Get()) Step(*live, steer);
        for (const auto& walker : scenes->aIBahaviours)
            if (AIBahaviour* live = walker.Get()) Step(*live, steer);
    }

    GameSession session{SessionSetup{}};
    ZOLVEK::Manager::SceneManager* scenes = nullptr;
    bool ready = false;

private:
    template <typename Steer>
    static void Step(AIBase& agent, Steer steer) {
        agent.GameUpdate();
        if (bt::GameObject* look = agent.Render())
            if (auto* navigation = look->GetComponent<bt::NavAgent>()) (navigation->*steer)();
    }

    void Populate() {
        using ZOLVEK::Manager::ObjectPool;
        using ZOLVEK::Manager::SceneManager;
        Toll& east = *scenes->tolls[0].Get();
        Toll& west = *scenes->tolls[1].Get();
        for (int i = 0; i < Cars; ++i) {
            Toll& from = i % 2 ? east : west;
            Toll& to = i % 2 ? west : east;
            // Spread along the lane behind the start, so they do not all begin on one point.
            const bt::Vector3 start = from.born->GetTransform().Position() + bt::Vector3{0, 0, -0.1f * static_cast<float>(i / 2)};
            if (Car* car = ObjectPool::Instance()->Instantiate<Car>(SceneManager::CarPath(), start, bt::Quaternion::Identity()))
                car->SetEndToll(to);
        }
        for (int i = 0; i < Walkers; ++i) {
            auto* walker = ObjectPool::Instance()->Instantiate<AIBahaviour>(SceneManager::AIPath(), scenes->GetRandomRoadPos(),
                                                                            bt::Quaternion::Identity());
            if (!walker) continue;
            scenes->aIBahaviours.emplace_back(walker);
            walker->MoveTarget(scenes->GetRandomRoadPos());
        }
    }
};

template <typename Run>
void MeasureTown(benchmark::State& state, Run run) {
    BusyTown town;
    if (!town.ready) {
        state.SkipWithError("level 1 did not come up with two tolls");
        return;
    }
    const std::size_t before = bench::AllocationCount();
    for (auto _ : state) run(town);
    state.counters["allocs/frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
    state.counters["agents"] = town.Alive();
}

void BM_TrafficStep(benchmark::State& state) {
    MeasureTown(state, [](BusyTown& town) { town.TrafficStep(); });
}
BENCHMARK(BM_TrafficStep)->Iterations(300)->Unit(benchmark::kMicrosecond);

void BM_TownFrame(benchmark::State& state) {
    MeasureTown(state, [](BusyTown& town) { town.session.RunFrame(bench::FrameSeconds); });
}
BENCHMARK(BM_TownFrame)->Iterations(300)->Unit(benchmark::kMicrosecond);

// A car's way across the level on the roads alone, from the west toll's start to the east toll's exit.
void BM_PathAcrossLevel(benchmark::State& state) {
    BusyTown town;
    bt::NavigationGraph* graph = town.scenes ? town.scenes->navigationGraph.Get() : nullptr;
    if (!graph || !town.ready) {
        state.SkipWithError("level 1 has no navigation graph or tolls");
        return;
    }
    const bt::Vector3 from = town.scenes->tolls[1]->born->GetTransform().Position();
    const bt::Vector3 to = town.scenes->tolls[0]->die->GetTransform().Position();
    std::vector<bt::Vector3> corners;
    corners.reserve(64);
    graph->FindPath(from, to, bt::NavMask::Road, corners);
    const std::size_t before = bench::AllocationCount();
    bool found = false;
    for (auto _ : state) {
        found = graph->FindPath(from, to, bt::NavMask::Road, corners);
        benchmark::DoNotOptimize(corners.data());
    }
    state.counters["allocs/query"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
    state.counters["found"] = found ? 1 : 0;
    state.counters["corners"] = static_cast<double>(corners.size());
}
BENCHMARK(BM_PathAcrossLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
