// A level's worth of physics: 500 loose chunks (a body, a pick-up trigger and a solid model each) on
// the ground among 50 trigger volumes, stepped at rest and while thrown, and ray casts among them.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench/AllocationCounter.h"
#include "platform/core/World.h"
#include "platform/loop/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/time/Clock.h"

namespace {

constexpr int ChunkCount = 500;
constexpr int VolumeCount = 50;
constexpr int ChunkLayer = 8;
constexpr int DigLayer = 10;

class ChunkField {
public:
    ChunkField() {
        bt::GameObject& ground = world.CreateObject("Ground");
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<bt::BoxCollider>().size = {200, 1, 200};
        for (int i = 0; i < VolumeCount; ++i) {
            bt::GameObject& volume = world.CreateObject("Volume");
            volume.GetTransform().SetPosition(
                {static_cast<float>(i % 10) * 6 - 27, 1, static_cast<float>(i / 10) * 6 - 12});
            auto& box = volume.AddComponent<bt::BoxCollider>();
            box.size = {4, 2, 4};
            box.isTrigger = true;
        }
        for (int i = 0; i < 4; ++i) {
            bt::GameObject& mound = world.CreateObject("Mound");
            mound.SetLayer(DigLayer);
            mound.GetTransform().SetPosition({static_cast<float>(i) * 15 - 22, 1, 20});
            mound.AddComponent<bt::BoxCollider>().size = {6, 2, 6};
        }
        chunks.reserve(ChunkCount);
        for (int i = 0; i < ChunkCount; ++i) {
            bt::GameObject& chunk = world.CreateObject("Chunk");
            chunk.GetTransform().SetPosition(Spot(i));
            bt::Rigidbody& body = chunk.AddComponent<bt::Rigidbody>();
            auto& pickUp = chunk.AddComponent<bt::SphereCollider>();
            pickUp.radius = 0.6f;
            pickUp.isTrigger = true;
            bt::GameObject& model = world.CreateObject("Render", &chunk.GetTransform());
            model.SetLayer(ChunkLayer);
            if (i % 2 == 0)
                model.AddComponent<bt::BoxCollider>().size = {0.5f, 0.5f, 0.5f};
            else
                model.AddComponent<bt::SphereCollider>().radius = 0.25f;
            chunks.push_back(&body);
        }
        Steps(200);  // everything lands and falls asleep
    }

    void Steps(int count) {
        for (int i = 0; i < count; ++i) physics.PhysicsStep(bt::Clock::FixedStep);
    }
    // Every chunk back up at its spot and thrown, as dig areas throw them.
    void ThrowAll() {
        for (int i = 0; i < ChunkCount; ++i) {
            chunks[i]->GetTransform().SetPosition(Spot(i) + bt::Vector3{0, 2, 0});
            chunks[i]->SetVelocity({0.5f, 8.0f, static_cast<float>(i % 5) * 0.2f});
        }
    }
    int TriggerContacts() const { return physics.TriggerContactCount(); }
    int Sleeping() const {
        int count = 0;
        for (const bt::Rigidbody* body : chunks) count += body->IsSleeping() ? 1 : 0;
        return count;
    }

private:
    // A 25 x 20 grid over 30 x 24 units, with the volumes scattered among them.
    static bt::Vector3 Spot(int i) {
        return {static_cast<float>(i % 25) * 1.2f - 15, 0.5f, static_cast<float>(i / 25) * 1.2f - 12};
    }

    bt::World world;
    bt::Engine engine{world};
    bt::PhysicsSystem& physics = *world.GetSystem<bt::PhysicsSystem>();
    std::vector<bt::Rigidbody*> chunks;
};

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
    constexpr int StepsPerThrow = 150;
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
        // Low across the field, the way the worker looks ahead.
        hits += bt::Physics::Raycast({-20, 0.2f, -5}, {1, 0, 0.3f}, hit, 40.0f, Mask) ? 1 : 0;
    }
    benchmark::DoNotOptimize(hits);
    ReportAllocations(state, before);
}
BENCHMARK(BM_RaycastAmongChunks<bt::Physics::AllLayers>)->Name("BM_RaycastAmongChunks/allLayers");
BENCHMARK(BM_RaycastAmongChunks<1u << DigLayer>)->Name("BM_RaycastAmongChunks/digLayerOnly");

}  // namespace
