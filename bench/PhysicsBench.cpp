// A level's worth of physics: 500 loose chunks among 50 trigger volumes (ChunkField), stepped at rest
// and while thrown, and ray casts among them.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/ChunkField.h"
#include "platform/physics/Physics.h"

namespace {

using bench::ChunkField;
using bench::ChunkLayout;

void ReportAllocations(benchmark::State& state, std::size_t before) {
    state.counters["allocs/iter"] = benchmark::Counter(
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations()));
}

void BM_PhysicsStepChunksAtRest(benchmark::State& state) {
    ChunkField field;
    state.counters["sleeping"] = field.Sleeping();
    state.counters["triggerContacts"] = field.TriggerContacts();
    const std::size_t before = bench::AllocationCount();
    for (auto _ : state) field.Steps(1);
    ReportAllocations(state, before);
}
BENCHMARK(BM_PhysicsStepChunksAtRest)->Unit(benchmark::kMicrosecond);

// Thrown every three seconds: flight, bounces among each other and settling, averaged.
void BM_PhysicsStepChunksThrown(benchmark::State& state) {
    constexpr int StepsPerThrow = ChunkLayout::StepsPerThrow;
    ChunkField field;
    field.ThrowAll();
    field.Steps(StepsPerThrow);  // the first throw grows every list to its peak
    int step = 0;
    const std::size_t before = bench::AllocationCount();
    for (auto _ : state) {
        if (step++ % StepsPerThrow == 0) field.ThrowAll();
        field.Steps(1);
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_PhysicsStepChunksThrown)->Unit(benchmark::kMicrosecond);

template <std::uint32_t Mask>
void BM_RaycastAmongChunks(benchmark::State& state) {
    ChunkField field;
    int hits = 0;
    const std::size_t before = bench::AllocationCount();
    for (auto _ : state) {
        bt::RaycastHit hit;
        hits += bt::Physics::Raycast(ChunkLayout::RayOrigin, ChunkLayout::RayDirection, hit, ChunkLayout::RayLength,
                                     Mask)
                    ? 1
                    : 0;
    }
    benchmark::DoNotOptimize(hits);
    ReportAllocations(state, before);
}
BENCHMARK(BM_RaycastAmongChunks<bt::Physics::AllLayers>)->Name("BM_RaycastAmongChunks/allLayers");
BENCHMARK(BM_RaycastAmongChunks<1u << ChunkLayout::DigLayer>)->Name("BM_RaycastAmongChunks/digLayerOnly");

}  // namespace
