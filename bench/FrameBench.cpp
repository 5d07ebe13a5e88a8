// The runtime spine under load: the dispatcher, the framework's timers and a whole frame of both.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/AllocationCounter.h"
#include "framework/Coroutine/CoroutineManager.h"
#include "framework/TimeHelp.h"
#include "framework/UpdateManager.h"
#include "platform/loop/Engine.h"

namespace {

class Ticker : public IUpdate {
public:
    // DoNotOptimize keeps the compiler from dropping the increment, so a dispatched call has some
    // work behind it.
    void GameUpdate() override { benchmark::DoNotOptimize(++ticks); }
    int ticks = 0;
};

struct Scene {
    bt::World world;
    bt::Engine engine{world};
    std::vector<std::unique_ptr<Ticker>> tickers;

    // Each Ticker has its own heap block, so the raw pointer handed to UpdateManager stays good
    // when the vector regrows.
    void AddTickers(int count) {
        for (int i = 0; i < count; ++i) {
            tickers.push_back(std::make_unique<Ticker>());
            UpdateManager::Instance()->Regist(tickers.back().get(), UpdateMode::Update);
        }
    }
    // Timers that stay running: a repeat every half second for as long as the program lives.
    static void AddTimers(int count) {
        // The empty callback leaves just the timer's own cost. At 1/60 s a frame, a period of 0.5
        // s comes round about every 30 frames.
        for (int i = 0; i < count; ++i) TimeHelp::Repeat(nullptr, [] {}, true, 0.5f);
    }
    // 120 frames of 1/60 s make two seconds, about four periods of the half-second timers, before
    // anything is measured.
    void Warm() {
        for (int i = 0; i < 120; ++i) engine.RunFrame(1.0f / 60.0f);
    }
};

template <typename Body>
void Measure(benchmark::State& state, Body body) {
    std::size_t before = bench::AllocationCount();
    for (auto _ : state) body();
    state.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations()));
}

void BM_DispatchTenThousandObjects(benchmark::State& state) {
    Scene scene;
    scene.AddTickers(10000);
    scene.Warm();
    Measure(state, [&] { scene.engine.RunFrame(1.0f / 60.0f); });
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_DispatchTenThousandObjects);

void BM_WalkThousandRunningTimers(benchmark::State& state) {
    Scene scene;
    UpdateManager::Instance();
    Scene::AddTimers(1000);
    scene.Warm();
    auto* manager = ZOLVEK::Coroutine::CoroutineManager::Instance();
    // Calls the coroutine manager directly, which leaves the rest of an engine frame out of the
    // time.
    Measure(state, [&] { manager->UpdateCoroutine(); });
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_WalkThousandRunningTimers);

void BM_SteadyFrameWithBoth(benchmark::State& state) {
    Scene scene;
    scene.AddTickers(10000);
    Scene::AddTimers(1000);
    scene.Warm();
    Measure(state, [&] { scene.engine.RunFrame(1.0f / 60.0f); });
}
BENCHMARK(BM_SteadyFrameWithBoth);

}  // namespace

// Defines main for the program. The bench files linked with it must only register benchmarks,
// since a second main would not link.
BENCHMARK_MAIN();
