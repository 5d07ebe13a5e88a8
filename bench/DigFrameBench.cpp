// Level 1 on the null device, a whole frame at a time: idle (the worker standing on open ground)
// against digging (the worker parked facing the sand mound, its machine inside it, so every physics
// step is a dig pass that throws chunks). Both time the same 300 frames after the same warm-up, so
// their ratio is what digging adds to a frame. Counters: heap allocations per frame, chunks thrown.
#include <benchmark/benchmark.h>

#include "app/session/GameSession.h"
#include "bench/AllocationCounter.h"
#include "bench/FrameTime.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace {

constexpr int MeasuredDigFrames = 300;

class ParkedLevelOne {
public:
    explicit ParkedLevelOne(bool digging) {
        if (!session.Start()) return;
        for (int i = 0; i < 120; ++i) session.RunFrame(bench::FrameSeconds);
        worker = session.GetWorld().FindByPath("Worker");
        if (!worker || !digging) return;
        // The sand mound stands at (-7, 0, -1); the machine's dig point is 2 units in front.
        worker->GetTransform().SetPosition({-3.5f, 0, -1});
        worker->GetTransform().SetEulerAngles({0, -90, 0});
        // Into the mound for one second first: the chunk pool and the worker's back fill once.
        for (int i = 0; i < 60; ++i) session.RunFrame(bench::FrameSeconds);
    }

    GameSession session{SessionSetup{}};
    bt::GameObject* worker = nullptr;
};

void MeasureLevelFrames(benchmark::State& state, bool digging) {
    ParkedLevelOne level(digging);
    if (!level.worker) return state.SkipWithError("level 1 has no worker");
    const std::size_t before = bench::AllocationCount();
    for (auto _ : state) level.session.RunFrame(bench::FrameSeconds);
    state.counters["allocs/frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}

void BM_IdleLevelFrame(benchmark::State& state) { MeasureLevelFrames(state, false); }
BENCHMARK(BM_IdleLevelFrame)->Iterations(MeasuredDigFrames)->Unit(benchmark::kMicrosecond);

void BM_DiggingLevelFrame(benchmark::State& state) { MeasureLevelFrames(state, true); }
BENCHMARK(BM_DiggingLevelFrame)->Iterations(MeasuredDigFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
