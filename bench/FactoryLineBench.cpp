// A frame of level 1 with its whole production line busy: both crushers' input pads loaded (60
// pieces on the trays in all), their belts carrying chunks and crushed pieces, the mixer mixing and
// smoking, on the null device, after its trays have once held more pieces than the measured frames
// put through them. Counters: pieces on the belts and batches in the mixer at the end,
// heap allocations per frame.
#include <benchmark/benchmark.h>

#include "app/session/GameSession.h"
#include "bench/AllocationCounter.h"
#include "bench/FrameTime.h"
#include "gameplay/machines/FactoryLine.h"
#include "gameplay/pieces/StackObjectManager.h"
#include "platform/render/RenderSystem.h"

namespace {

// Measured frames: ten seconds of game time, which the loaded pads outlast.
constexpr int Frames = 600;

class BusyLine {
public:
    BusyLine() {
        if (!session.Start()) return;
        session.RunFrame(bench::FrameSeconds);
        bt::GameObject* lineObject = session.GetWorld().FindByPath("Level1/FactoryLine");
        line = lineObject ? lineObject->GetComponent<FactoryLine>() : nullptr;
        if (!line) return;
        // The measured frames stack about twenty asphalt pieces on the mixer's pad, which nobody takes
        // off, and send the loaded chunks and their crushed pieces back to pools that never held as
        // many. A first fill and emptying of those trays lets their pools, stacks and transforms grow
        // once, as in a level played for a while, so the frames show the line's steady cost.
        GrowOnce(*line->compositeMachine->setMachine->container, 40);
        GrowOnce(*line->sandMachine->getMachine->container, 30);
        GrowOnce(*line->stoneMachine->getMachine->container, 30);
        for (const StoneMachine* crusher : {line->sandMachine.Get(), line->stoneMachine.Get()})
            GrowOnce(*crusher->setMachine->container, 20);
        Load(*line->sandMachine->getMachine->container, 30);
        Load(*line->stoneMachine->getMachine->container, 30);
        // Until the belts carry pieces at every station and the mixer has batches under way.
        for (int i = 0; i < 240; ++i) session.RunFrame(bench::FrameSeconds);
    }

    int OnBelts() const {
        int pieces = 0;
        for (const StoneMachine* crusher : {line->sandMachine.Get(), line->stoneMachine.Get()})
            pieces += static_cast<int>(crusher->startList.size() + crusher->middleList.size() + crusher->endList.size());
        return pieces;
    }

    GameSession session{SessionSetup{}};
    FactoryLine* line = nullptr;

private:
    void GrowOnce(ContainerObject& tray, int count) {
        Load(tray, count);
        for (int i = 0; i < 4; ++i) session.RunFrame(bench::FrameSeconds);
        while (CollectableObjectBase* piece = tray.SubRoom()) StackObjectManager::Instance()->RecycleCollectableObject(piece);
    }
    static void Load(ContainerObject& tray, int count) {
        for (int i = 0; i < count; ++i) tray.AddRoom(StackObjectManager::Instance()->GetCollectableObject(tray.stackObjectType));
    }
};

void BM_FactoryLineFrame(benchmark::State& state) {
    BusyLine scene;
    if (!scene.line) {
        state.SkipWithError("level 1 has no factory line");
        return;
    }
    const std::size_t before = bench::AllocationCount();
    for (auto _ : state) scene.session.RunFrame(bench::FrameSeconds);
    state.counters["allocs/frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
    state.counters["batches"] = static_cast<double>(scene.line->compositeMachine->compositeStartTimeList.size());
    state.counters["inputLeft"] = scene.line->sandMachine->getMachine->container->container.Room();
    scene.session.Render().Collect();  // the null device's frames walk nothing to count
    state.counters["drawCalls"] = scene.session.Render().LastStats().drawCalls;
}
BENCHMARK(BM_FactoryLineFrame)->Iterations(Frames)->Unit(benchmark::kMicrosecond);

}  // namespace
