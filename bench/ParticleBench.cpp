// A busy frame of effects: the game scene with three smoke streams and a confetti effect that bursts
// 300 pieces every two seconds, all in front of the game camera, on the null device. Measured both as
// whole engine frames (the particles' simulation; frames skip the walk on that device) and as the
// scene walk alone into instances and batches, as a drawing device pays for it before any GL call. Counters: draw calls,
// instances and living particles of a frame, heap allocations.
#include <benchmark/benchmark.h>

#include <vector>

#include "app/runner/GameTypes.h"
#include "bench/AllocationCounter.h"
#include "bench/FrameTime.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/camera/Camera.h"
#include "platform/core/World.h"
#include "platform/loop/Engine.h"
#include "platform/particles/ParticleEffect.h"
#include "platform/render/RenderSystem.h"

namespace {


class EffectsScene {
public:
    EffectsScene() : render(*world.GetSystem<bt::RenderSystem>()) {
        [[maybe_unused]] static const bool registered = (RegisterGameTypes(), true);
        bt::AssetDatabase::SetCurrent(&assets);
        world.GetScreen().SetSize(1080, 1920);
        loaded = assets.LoadScene("scenes/Game") && AddEffects();
        // Long enough for the smoke to fill its pools and the confetti to burst twice.
        for (int i = 0; i < 300; ++i) engine.RunFrame(bench::FrameSeconds);
    }
    ~EffectsScene() { bt::AssetDatabase::SetCurrent(nullptr); }

    int LivingParticles() const {
        int living = 0;
        for (const bt::ParticleEffect* effect : effects) living += static_cast<int>(effect->Particles().size());
        return living;
    }

    bt::World world;
    bt::Engine engine{world};
    bt::AssetDatabase assets{BLACKTOP_ASSETS_DIR};
    bt::RenderSystem& render;
    bool loaded = false;

private:
    bool AddEffects() {
        const bt::Camera* camera = bt::Camera::Main();
        if (!camera) return false;
        const bt::Vector3 ahead = camera->GetTransform().Position() + camera->GetTransform().Forward() * 12.0f;
        for (int i = 0; i < 3; ++i)
            if (!Add("Prefabs/Effects/Smoke", ahead + bt::Vector3{static_cast<float>(i) * 2.0f - 2.0f, 0, 0})) return false;
        bt::ParticleEffect* confetti = Add("Prefabs/Effects/Confetti", ahead);
        if (!confetti) return false;
        confetti->burstCount = 300;
        confetti->maxParticles = 300;
        confetti->loop = true;
        for (bt::ParticleEffect* effect : effects) effect->Play();
        return true;
    }
    bt::ParticleEffect* Add(const char* path, bt::Vector3 at) {
        bt::GameObject* object = assets.Instantiate(path);
        bt::ParticleEffect* effect = object ? object->GetComponent<bt::ParticleEffect>() : nullptr;
        if (!effect) return nullptr;
        object->GetTransform().SetPosition(at);
        effects.push_back(effect);
        return effect;
    }

    std::vector<bt::ParticleEffect*> effects;
};

template <typename Body>
void Measure(benchmark::State& state, const EffectsScene& scene, Body body) {
    const std::size_t before = bench::AllocationCount();
    for (auto _ : state) body();
    const double iterations = static_cast<double>(state.iterations());
    state.counters["allocs/iter"] = static_cast<double>(bench::AllocationCount() - before) / iterations;
    scene.render.Collect();  // the counters tell the last frame as a drawing device would see it
    state.counters["drawCalls"] = scene.render.LastStats().drawCalls;
    state.counters["instances"] = scene.render.LastStats().instances;
    state.counters["particles"] = scene.LivingParticles();
}

void BM_BusyEffectsFrame(benchmark::State& state) {
    EffectsScene scene;
    if (!scene.loaded) return state.SkipWithError("the game scene or an effect template does not load");
    Measure(state, scene, [&] { scene.engine.RunFrame(bench::FrameSeconds); });
}
BENCHMARK(BM_BusyEffectsFrame)->Unit(benchmark::kMicrosecond);

void BM_BusyEffectsWalk(benchmark::State& state) {
    EffectsScene scene;
    if (!scene.loaded) return state.SkipWithError("the game scene or an effect template does not load");
    scene.render.Collect();  // frames on the null device skip the walk, so its first one is here
    Measure(state, scene, [&] { scene.render.Collect(); });
}
BENCHMARK(BM_BusyEffectsWalk)->Unit(benchmark::kMicrosecond);

}  // namespace
