// Ten thousand position tweens updated each frame: ours through a real world and its tween system,
// and the same load on tweeny (a header-only tween library, here only as a yardstick), with the
// ratio of the two measured in one run.
#include <benchmark/benchmark.h>
#include <tweeny/tweeny.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/FrameTime.h"
#include "platform/loop/Engine.h"
#include "platform/tween/Tween.h"

namespace {

constexpr int TweenCount = 10000;
// Long enough that no tween finishes while a benchmark runs.
constexpr float TweenSeconds = 10000.0f;
constexpr int WarmFrames = 60;

bt::Vector3 EndOf(int i) {
    return {static_cast<float>(i % 100), 1.0f, static_cast<float>(-i / 100)};
}

class Movers {
public:
    Movers() {
        transforms.reserve(TweenCount);
        for (int i = 0; i < TweenCount; ++i)
            transforms.push_back(&world.CreateObject("Mover").GetTransform());
    }
    virtual ~Movers() = default;
    virtual void Frame() = 0;
    void Warm() {
        for (int i = 0; i < WarmFrames; ++i) Frame();
    }

protected:
    bt::World world;
    bt::Engine engine{world};
    std::vector<bt::Transform*> transforms;
};

class OurMovers final : public Movers {
public:
    OurMovers() {
        for (int i = 0; i < TweenCount; ++i) bt::Tween::Move(*transforms[i], EndOf(i), TweenSeconds);
    }
    void Frame() override { engine.RunFrame(bench::FrameSeconds); }
};

class TweenyMovers final : public Movers {
public:
    TweenyMovers() {
        tweens.reserve(TweenCount);
        for (int i = 0; i < TweenCount; ++i) {
            const bt::Vector3 end = EndOf(i);
            tweens.push_back(tweeny::from(0.0f, 0.0f, 0.0f)
                                 .to(end.x, end.y, end.z)
                                 .during(60000)
                                 .via(tweeny::easing::quadraticOut));
        }
    }
    // Same frame as ours, with tweeny stepping in the animation's place.
    void Frame() override {
        engine.RunFrame(bench::FrameSeconds);
        for (int i = 0; i < TweenCount; ++i) {
            const auto& v = tweens[i].step(bench::FrameSeconds / TweenSeconds);
            transforms[i]->SetPosition({v[0], v[1], v[2]});
        }
    }

private:
    std::vector<tweeny::tween<float, float, float>> tweens;
};

struct FrameCost {
    double seconds = 0.0;
    std::size_t allocations = 0;
    std::int64_t frames = 0;
};

void Run(Movers& movers, FrameCost& cost, std::int64_t frames) {
    const std::size_t allocationsBefore = bench::AllocationCount();
    const auto start = std::chrono::steady_clock::now();
    for (std::int64_t i = 0; i < frames; ++i) movers.Frame();
    cost.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    cost.allocations += bench::AllocationCount() - allocationsBefore;
    cost.frames += frames;
}

void Report(benchmark::State& state, const char* prefix, const FrameCost& cost) {
    const auto frames = static_cast<double>(cost.frames);
    state.counters[std::string(prefix) + "us/frame"] = benchmark::Counter(cost.seconds * 1e6 / frames);
    state.counters[std::string(prefix) + "allocs/frame"] =
        benchmark::Counter(static_cast<double>(cost.allocations) / frames);
}

template <typename M>
void BM_TenThousandPositionTweens(benchmark::State& state) {
    M movers;
    movers.Warm();
    FrameCost cost;
    for (auto _ : state) Run(movers, cost, 1);
    Report(state, "", cost);
    state.SetItemsProcessed(state.iterations() * TweenCount);
}
BENCHMARK(BM_TenThousandPositionTweens<OurMovers>)->Name("BM_TenThousandPositionTweens/ours");
BENCHMARK(BM_TenThousandPositionTweens<TweenyMovers>)->Name("BM_TenThousandPositionTweens/tweeny");

// One world lives at a time, so the two scenes take turns; each turn times the same frames.
void BM_TenThousandPositionTweensRatio(benchmark::State& state) {
    constexpr std::int64_t FramesPerTurn = 200;
    FrameCost ours;
    FrameCost theirs;
    for (auto _ : state) {
        {
            OurMovers movers;
            movers.Warm();
            Run(movers, ours, FramesPerTurn);
        }
        {
            TweenyMovers movers;
            movers.Warm();
            Run(movers, theirs, FramesPerTurn);
        }
    }
    Report(state, "ours_", ours);
    Report(state, "tweeny_", theirs);
    // Below 1: our frame is the cheaper one.
    state.counters["ratio"] = benchmark::Counter(ours.seconds / theirs.seconds);
}
BENCHMARK(BM_TenThousandPositionTweensRatio)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
