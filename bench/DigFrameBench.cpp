// Level 1 on the null device, a whole frame at a time: idle (the worker standing on open ground)
// against digging (the worker parked facing the sand mound, its machine inside it, so every physics
// step is a dig pass). Digging is timed twice: into the fresh mound, one second after the machine
// met it (a hundred vertices sink a pass, chunks fly and the chunks' pool grows), and ten seconds
// later in the hole it has dug (a few vertices a pass, the thrown chunks lying around). Each ratio
// to idle is what digging adds to a frame. Counters: heap allocations per frame, trigger contacts.
#include <benchmark/benchmark.h>

#include "app/session/GameSession.h"
#include "bench/AllocationCounter.h"
#include "bench/FrameTime.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsSystem.h"

namespace {

constexpr int MeasuredDigFrames = 300;

enum class DigScene { Idle, FreshMound, DugHole };

class ParkedLevelOne {
public:
    explicit ParkedLevelOne(DigScene scene) {
        if (!session.Start()) return;
        Run(120);
        worker = session.GetWorld().FindByPath("Worker");
        if (!worker || scene == DigScene::Idle) return;
        // The sand mound stands at (-7, 0, -1); the machine's dig point is 2 units in front.
        worker->GetTransform().SetPosition({-3.5f, 0, -1});
        worker->GetTransform().SetEulerAngles({0, -90, 0});
        // Into the mound for one second first: the worker's back fills.
        Run(60);
        if (scene == DigScene::DugHole) Run(2 * MeasuredDigFrames);
    }

    void Run(int frames) {
        for (int i = 0; i < frames; ++i) session.RunFrame(bench::FrameSeconds);
    }
    int TriggerContacts() {
        auto* physics = static_cast<bt::PhysicsSystem*>(session.GetWorld().SystemIn(bt::SystemSlot::Physics));
        return physics ? physics->TriggerContactCount() : 0;
    }

    GameSession session{SessionSetup{}};
    bt::GameObject* worker = nullptr;
};

void MeasureLevelFrames(benchmark::State& state, DigScene scene) {
    ParkedLevelOne level(scene);
    if (!level.worker) return state.SkipWithError("level 1 has no worker");
    const std::size_t before = bench::AllocationCount();
    for (auto _ : state) level.session.RunFrame(bench::FrameSeconds);
    state.counters["allocs/frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
    state.counters["trigger contacts"] = level.TriggerContacts();
}

void BM_IdleLevelFrame(benchmark::State& state) { MeasureLevelFrames(state, DigScene::Idle); }
BENCHMARK(BM_IdleLevelFrame)->Iterations(MeasuredDigFrames)->Unit(benchmark::kMicrosecond);

void BM_DiggingFreshMoundFrame(benchmark::State& state) { MeasureLevelFrames(state, DigScene::FreshMound); }
BENCHMARK(BM_DiggingFreshMoundFrame)->Iterations(MeasuredDigFrames)->Unit(benchmark::kMicrosecond);

void BM_DiggingDugHoleFrame(benchmark::State& state) { MeasureLevelFrames(state, DigScene::DugHole); }
BENCHMARK(BM_DiggingDugHoleFrame)->Iterations(MeasuredDigFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
