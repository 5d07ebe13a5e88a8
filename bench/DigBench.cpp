// Digging a mound of four lumps (2,020 vertices, as the game's sand area) with the machine at its
// foot: one deformation pass as a physics step makes it, the candidate refresh that one pass in a
// hundred adds, and the collider rebuild of a pass that drops sunk vertices.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

#include "bench/AllocationCounter.h"
#include "gameplay/dig/MeshDeformer.h"
#include "platform/core/World.h"
#include "platform/geometry/MeshFilter.h"
#include "platform/geometry/MeshShapes.h"
#include "platform/loop/Engine.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/MeshCollider.h"
#include "platform/time/Clock.h"

namespace {

// In the game a refresh comes every 2 s of digging, that is every 100 steps.
constexpr int PassesPerRefresh = 100;
constexpr float DigRadius = 2.3f;

class DugMound {
public:
    explicit DugMound(bool collisionDetection = true) {
        const bt::Mesh big = bt::MakeMesh(bt::MoundShape{2.5f, 1.6f, 14, 36, 0.12f, 3});
        const bt::Mesh small = bt::MakeMesh(bt::MoundShape{2.0f, 1.2f, 14, 36, 0.15f, 11});
        const bt::Mesh::Part parts[] = {
            {&big, bt::Matrix4x4::Translate({0, -0.15f, 0})},
            {&small,
             bt::Matrix4x4::TRS({1.9f, -0.1f, 0.9f}, bt::Quaternion::Euler(0, 40, 0), bt::Vector3::One())},
            {&small,
             bt::Matrix4x4::TRS({-1.7f, -0.1f, 1.1f}, bt::Quaternion::Euler(0, 150, 0), {0.9f, 1.1f, 0.9f})},
            {&small,
             bt::Matrix4x4::TRS({0.3f, -0.1f, -1.9f}, bt::Quaternion::Euler(0, 260, 0), {1.1f, 0.8f, 1.0f})}};
        bt::GameObject& mound = world.CreateObject("SandArea");
        mound.AddComponent<bt::MeshFilter>().SetMesh(bt::Mesh::Combine(parts));
        collider = &mound.AddComponent<bt::MeshCollider>();
        deformer = &mound.AddComponent<MeshDeformer>();
        deformer->hardness = 1;
        deformer->count = 55;
        deformer->collisionDetection = collisionDetection;
        deformer->Init();
        fresh = deformer->vertices;
        // Passes read the step's time from the clock, as they do inside a physics step.
        engine.RunFrame(bt::Clock::FixedStep);
    }

    int VertexCount() const { return static_cast<int>(fresh.size()); }
    // The machine at the mound's foot, two units in front of where the worker stands.
    void Pass() {
        deformer->Deform(
            Machine, Machine, DigRadius, 4.0f, bt::Vector3::Down(), 5.0f, [this](bt::Vector3) { ++pieces; },
            [this] { ++failures; });
    }
    // Untouched again, with the next pass refreshing the candidates.
    // Through Init, which also starts the deformer's own records of what moved afresh.
    void Restore() {
        deformer->mesh->SetVertices(fresh);
        deformer->Init();
        deformer->ti = MeshDeformer::RefreshInterval;
    }
    void RebuildCollider() {
        collider->ClearMesh();
        collider->SetMesh(*deformer->mesh);
        benchmark::DoNotOptimize(collider->GetBounds());
    }
    int Candidates() const { return static_cast<int>(deformer->useVerticeIndexs.size()); }
    int pieces = 0;
    int failures = 0;

private:
    static constexpr bt::Vector3 Machine{0, 0, -3.2f};

    bt::World world;
    bt::Engine engine{world};
    MeshDeformer* deformer = nullptr;
    bt::MeshCollider* collider = nullptr;
    std::vector<bt::Vector3> fresh;
};

// Allocations are counted inside the passes only; restoring the mound between rounds is not timed.
// Argument 0 leaves the collider alone, to show what its rebuilds add to the passes that drop vertices.
void BM_DigPass(benchmark::State& state) {
    DugMound mound(state.range(0) != 0);
    mound.Restore();
    mound.Pass();  // warm: the lists and the collider reach their sizes
    std::size_t allocations = 0;
    int pass = 0;
    for (auto _ : state) {
        if (++pass % PassesPerRefresh == 0) {
            state.PauseTiming();
            mound.Restore();
            state.ResumeTiming();
        }
        const std::size_t before = bench::AllocationCount();
        mound.Pass();
        allocations += bench::AllocationCount() - before;
    }
    state.counters["vertices"] = mound.VertexCount();
    state.counters["candidates"] = mound.Candidates();
    state.counters["pieces/pass"] =
        static_cast<double>(mound.pieces) / static_cast<double>(state.iterations());
    state.counters["allocs/pass"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DigPass)->ArgName("collider")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_DigColliderRebuild(benchmark::State& state) {
    DugMound mound;
    mound.RebuildCollider();
    const std::size_t before = bench::AllocationCount();
    for (auto _ : state) mound.RebuildCollider();
    state.counters["allocs/rebuild"] = benchmark::Counter(
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_DigColliderRebuild)->Unit(benchmark::kMicrosecond);

}  // namespace
