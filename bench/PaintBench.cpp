// A road being painted: four asphalt layers of 4 x 20 units (cells of 0.2), each with its coverage
// counter enabled, and one worker-sized brush walking a zigzag along them, a whole engine frame at a
// time. The same brush over one surface a hundred times larger shows the cost follows the brush,
// not the surface.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/FrameTime.h"
#include "platform/core/World.h"
#include "platform/loop/Engine.h"
#include "platform/paint/PaintBrush.h"
#include "platform/paint/PaintCoverageCounter.h"
#include "platform/paint/PaintSurface.h"

namespace {

constexpr float WalkSpeed = 1.75f;  // the worker at half speed while painting, units per second

class PaintedRoad {
public:
    PaintedRoad(int segments, bt::Vector2 segmentSize)
        : length(segmentSize.y * static_cast<float>(segments)), width(segmentSize.x) {
        bt::GameObject& road = world.CreateObject("Road");
        for (int i = 0; i < segments; ++i) {
            bt::GameObject& layer = world.CreateObject("Asphalt", &road.GetTransform());
            layer.GetTransform().SetPosition({0, 0, segmentSize.y * (static_cast<float>(i) + 0.5f)});
            auto& surface = layer.AddComponent<bt::PaintSurface>();
            surface.size = segmentSize;
            surface.cellSize = 0.2f;
            counters.push_back(&layer.AddComponent<bt::PaintCoverageCounter>());
        }
        brush = &world.CreateObject("Brush").GetTransform();
        brush->Owner().AddComponent<bt::PaintBrush>();
        for (int i = 0; i < 60; ++i) Frame();  // every list and grid at its size
    }

    // The brush sweeps across the road while it walks along it, and starts over at the end.
    void Frame() {
        const float walked = std::fmod(WalkSpeed * bench::FrameSeconds * static_cast<float>(frames++), length);
        const float across = 0.45f * width * std::sin(walked * 1.3f);
        brush->SetPosition({across, 0.05f, walked});
        engine.RunFrame(bench::FrameSeconds);
    }
    float MeanRatio() const {
        float sum = 0.0f;
        for (const bt::PaintCoverageCounter* counter : counters) sum += counter->Ratio();
        return sum / static_cast<float>(counters.size());
    }

private:
    bt::World world;
    bt::Engine engine{world};
    std::vector<bt::PaintCoverageCounter*> counters;
    bt::Transform* brush = nullptr;
    float length;
    float width;
    int frames = 0;
};

void Measure(benchmark::State& state, PaintedRoad& road) {
    const std::size_t before = bench::AllocationCount();
    for (auto _ : state) road.Frame();
    state.counters["allocs/iter"] = benchmark::Counter(
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations()));
    state.counters["unpainted"] = road.MeanRatio();
}

void BM_PaintFrameOnRoad(benchmark::State& state) {
    PaintedRoad road(4, {4, 20});
    Measure(state, road);
}
BENCHMARK(BM_PaintFrameOnRoad)->Unit(benchmark::kMicrosecond);

void BM_PaintFrameOnHugeSurface(benchmark::State& state) {
    PaintedRoad road(1, {40, 200});
    Measure(state, road);
}
BENCHMARK(BM_PaintFrameOnHugeSurface)->Unit(benchmark::kMicrosecond);

}  // namespace
