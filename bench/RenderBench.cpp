// The game scene drawn on the offscreen GL device (Mesa's software renderer where no GPU is), a
// whole engine frame at a time, at half and full phone size; the same frame with its pixels read
// back, as a screenshot does; the whole level from above with every road painted half way, through
// a virtual camera as the overview debug key shows it; that view again with a busy town in it (cars,
// walkers and buildings of primitives in many colours); and the scene walk alone on the null device
// (which frames themselves skip there). Counters: draw calls, instances and triangles of a frame,
// heap allocations.
#include <benchmark/benchmark.h>

#include <iterator>
#include <memory>
#include <string>

#include "app/runner/GameTypes.h"
#include "bench/AllocationCounter.h"
#include "bench/FrameTime.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/backend/egl/OffscreenRenderDevice.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/World.h"
#include "platform/geometry/Primitive.h"
#include "platform/loop/Engine.h"
#include "platform/paint/PaintSurface.h"
#include "platform/render/RenderSystem.h"

namespace {


// Paints about half of each paint surface: a quarter disc from its -x, -z corner.
void PaintHalf(bt::Transform& transform) {
    if (auto* surface = transform.Owner().GetComponent<bt::PaintSurface>()) {
        const bt::Vector3 corner =
            transform.TransformPoint({-surface->size.x * 0.5f, 0, -surface->size.y * 0.5f});
        surface->PaintDisc(corner, 0.8f * surface->size.x);
    }
    for (bt::Transform* child : transform.Children()) PaintHalf(*child);
}

class GameScene {
public:
    GameScene(bt::IRenderDevice& device, int width, int height)
        : engine(world, &device), render(*world.GetSystem<bt::RenderSystem>()) {
        [[maybe_unused]] static const bool registered = (RegisterGameTypes(), true);
        bt::AssetDatabase::SetCurrent(&assets);
        world.GetScreen().SetSize(width, height);
        loaded = assets.LoadScene("scenes/Game");
        Warm();
    }
    ~GameScene() { bt::AssetDatabase::SetCurrent(nullptr); }

    // Every cache and list at its size, and any camera blend finished.
    void Warm() {
        for (int i = 0; i < 120; ++i) engine.RunFrame(bench::FrameSeconds);
    }
    void ShowTheWholeLevelHalfPainted() {
        bt::GameObject& overview = world.CreateObject("Overview");
        overview.GetTransform().SetPosition({0, 42, -22});
        overview.GetTransform().SetEulerAngles({55, 0, 0});
        overview.AddComponent<bt::VirtualCamera>().priority = 100;
        for (bt::Transform* root : world.RootTransforms()) PaintHalf(*root);
        Warm();
    }
    // 120 cars, 160 walkers and 60 buildings over the level, each a handful of coloured primitives.
    void AddABusyTown() {
        const bt::Color paints[] = {{0.9f, 0.25f, 0.2f, 1}, {0.2f, 0.45f, 0.9f, 1}, {0.95f, 0.8f, 0.2f, 1},
                                    {0.3f, 0.75f, 0.4f, 1}, {0.95f, 0.95f, 0.95f, 1}, {0.6f, 0.3f, 0.7f, 1}};
        int made = 0;
        const auto part = [&](bt::GameObject& parent, bt::PrimitiveShape shape, bt::Vector3 at, bt::Vector3 size) {
            bt::GameObject& object = world.CreateObject("Part", &parent.GetTransform());
            object.GetTransform().SetLocalPosition(at);
            object.GetTransform().SetLocalScale(size);
            auto& primitive = object.AddComponent<bt::Primitive>();
            primitive.shape = shape;
            primitive.color = paints[made++ % std::size(paints)];
        };
        const auto place = [&](const char* name, int index, int columns, float spacing, float y) -> bt::GameObject& {
            bt::GameObject& object = world.CreateObject(name);
            object.GetTransform().SetPosition({(static_cast<float>(index % columns) - columns * 0.5f) * spacing, y,
                                               -5.0f + static_cast<float>(index / columns) * spacing});
            return object;
        };
        for (int i = 0; i < 120; ++i) {
            bt::GameObject& car = place("Car", i, 12, 1.7f, 0.0f);
            part(car, bt::PrimitiveShape::Cube, {0, 0.3f, 0}, {0.7f, 0.3f, 1.3f});
            part(car, bt::PrimitiveShape::Cube, {0, 0.55f, -0.1f}, {0.6f, 0.25f, 0.7f});
            for (float x : {-0.35f, 0.35f})
                for (float z : {-0.4f, 0.4f}) part(car, bt::PrimitiveShape::Cylinder, {x, 0.15f, z}, {0.3f, 0.08f, 0.3f});
        }
        for (int i = 0; i < 160; ++i) {
            bt::GameObject& walker = place("Walker", i, 16, 1.25f, 0.0f);
            part(walker, bt::PrimitiveShape::Capsule, {0, 0.4f, 0}, {0.3f, 0.8f, 0.3f});
            part(walker, bt::PrimitiveShape::Sphere, {0, 0.9f, 0}, {0.25f, 0.25f, 0.25f});
        }
        for (int i = 0; i < 60; ++i) {
            bt::GameObject& building = place("Building", i, 10, 2.0f, 0.0f);
            part(building, bt::PrimitiveShape::Cube, {0, 1.0f, 0}, {1.6f, 2.0f, 1.6f});
            part(building, bt::PrimitiveShape::Cube, {0, 2.15f, 0}, {1.8f, 0.3f, 1.8f});
            part(building, bt::PrimitiveShape::Cube, {0, 0.5f, 0.81f}, {0.5f, 1.0f, 0.05f});
        }
        Warm();
    }

    bt::World world;
    bt::Engine engine;
    bt::AssetDatabase assets{BLACKTOP_ASSETS_DIR};
    bt::RenderSystem& render;
    bool loaded = false;
};

template <typename Body>
void Measure(benchmark::State& state, const GameScene& scene, Body body) {
    const std::size_t before = bench::AllocationCount();
    for (auto _ : state) body();
    const double iterations = static_cast<double>(state.iterations());
    state.counters["allocs/iter"] = static_cast<double>(bench::AllocationCount() - before) / iterations;
    const bt::RenderStats& stats = scene.render.LastStats();
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["instances"] = stats.instances;
    state.counters["triangles"] = stats.triangles;
}

// One device for the whole program: a context per benchmark would time EGL, not frames.
bt::IRenderDevice* OffscreenDevice(benchmark::State& state) {
    static std::string error;
    static const std::unique_ptr<bt::IRenderDevice> device = bt::OpenOffscreenRenderDevice(error);
    if (!device) state.SkipWithError(("no offscreen renderer: " + error).c_str());
    return device.get();
}

// The game scene on the offscreen device at the benchmark's size: `prepare` sets it up once, then
// `frame` is timed.
template <typename Prepare, typename Frame>
void RunOffscreen(benchmark::State& state, Prepare prepare, Frame frame) {
    bt::IRenderDevice* device = OffscreenDevice(state);
    if (!device) return;
    GameScene scene(*device, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!scene.loaded) return state.SkipWithError("the game scene does not load");
    prepare(scene);
    Measure(state, scene, [&] { frame(scene, *device); });
}

void NothingMore(GameScene& /*scene*/) {}
void OneFrame(GameScene& scene, bt::IRenderDevice& /*device*/) { scene.engine.RunFrame(bench::FrameSeconds); }

void BM_GameSceneFrame(benchmark::State& state) { RunOffscreen(state, NothingMore, OneFrame); }
BENCHMARK(BM_GameSceneFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

void BM_GameSceneFrameWithReadBack(benchmark::State& state) {
    bt::PixelImage pixels;
    RunOffscreen(state, NothingMore, [&](GameScene& scene, bt::IRenderDevice& device) {
        scene.engine.RunFrame(bench::FrameSeconds);
        device.ReadPixels(pixels);
    });
}
BENCHMARK(BM_GameSceneFrameWithReadBack)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

void BM_GameSceneOverviewFrame(benchmark::State& state) {
    RunOffscreen(state, [](GameScene& scene) { scene.ShowTheWholeLevelHalfPainted(); }, OneFrame);
}
BENCHMARK(BM_GameSceneOverviewFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

void BM_BusyTownOverviewFrame(benchmark::State& state) {
    RunOffscreen(
        state,
        [](GameScene& scene) {
            scene.ShowTheWholeLevelHalfPainted();
            scene.AddABusyTown();
        },
        OneFrame);
}
BENCHMARK(BM_BusyTownOverviewFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

void BM_GameSceneWalkOnTheNullDevice(benchmark::State& state) {
    bt::NullRenderDevice device;
    GameScene scene(device, 1080, 1920);
    if (!scene.loaded) return state.SkipWithError("the game scene does not load");
    scene.render.Collect();  // frames on this device skip the walk, so its first one is here
    Measure(state, scene, [&] { scene.render.Collect(); });
}
BENCHMARK(BM_GameSceneWalkOnTheNullDevice)->Unit(benchmark::kMicrosecond);

}  // namespace
