/*
 * Runs one game frame as a fixed sequence of world hooks and engine systems. Building an Engine
 * fills the world's system slots, then groups the installed systems by the stage each one reports.
 * RunFrame and FrameOrder both walk those groups, so a system's stage decides when it runs and its
 * slot decides its place within the stage. The sequence is written twice, as calls in RunFrame and
 * as rows in FrameOrder, and the two must change together.
 */
#include "platform/loop/Engine.h"

#include <cstdio>
#include <memory>

#include "platform/camera/VirtualCameras.h"
#include "platform/log/Log.h"
#include "platform/paint/PaintSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/IRenderDevice.h"
#include "platform/render/RenderSystem.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/CanvasSystem.h"

namespace bt {

namespace {

// Indexed by slot number, so the names stand in the order of the SystemSlot values. A slot without
// a name here would be a null pointer, which FrameOrder cannot turn into a string.
constexpr const char* SlotNames[SystemSlotCount] = {"canvas", "physics", "tweens", "paint", "virtual cameras",
                                                    "render"};

IRenderDevice& NullDevice() {
    static NullRenderDevice device;  // keeps nothing, so one serves every world
    return device;
}

void InstallSystems(World& world, IRenderDevice& device) {
    // The canvas slot answers for the whole set. A second engine on the same world therefore
    // shares the first one's systems, and the device passed with it goes unused.
    if (world.SystemIn(SystemSlot::Canvas)) {
        Log::Error("this world has an engine already; its systems stay");
        return;
    }
    // In slot order: the render system reads the canvas list made before it.
    world.InstallSystem(std::make_unique<CanvasSystem>());
    world.InstallSystem(std::make_unique<PhysicsSystem>(world));
    world.InstallSystem(std::make_unique<TweenSystem>());
    world.InstallSystem(std::make_unique<PaintSystem>());
    world.InstallSystem(std::make_unique<VirtualCameras>());
    world.InstallSystem(std::make_unique<RenderSystem>(world, device));
}

// A row of the frame-order table: `what` runs, then the systems of `stage` when it has one.
struct Step {
    const char* name;
    const char* what;
    // A flag of its own, because FrameStage::None cannot mean "no systems": the last row of the
    // table lists the systems whose stage is None.
    bool runsSystems;
    FrameStage stage;
};

}  // namespace

Engine::Engine(World& world, IRenderDevice* device) : world(world) {
    InstallSystems(world, device ? *device : NullDevice());
    // Read back from the world, so this also works when the systems were there already. A system
    // installed after this loop is not in the lists and does not run.
    for (std::size_t slot = 0; slot < SystemSlotCount; ++slot)
        if (FrameSystem* system = world.SystemIn(static_cast<SystemSlot>(slot)))
            byStage[static_cast<std::size_t>(system->GetStage())].push_back(system);
}

void Engine::RunFrame(float realSeconds) {
    Clock& clock = world.GetClock();
    // Comes first: the input sources are handed this clock's frame count and the animation stage
    // its delta time.
    clock.BeginFrame(realSeconds);

    Input& input = world.GetInput();
    input.BeginFrame();
    for (IInputSource* source : inputSources) source->Poll(clock.FrameCount(), input);
    for (FrameSystem* system : In(FrameStage::AfterInput)) system->AfterInput();

    world.RunFirstFrameHooks();
    // After the first-frame hooks, so that what a component sets up there hears this frame's keys.
    world.DeliverKeyEvents(input.KeyEvents());

    // The body runs once for each step the clock grants, so a frame may hold none or several.
    // Hooks run before the systems in each step.
    while (clock.NextPhysicsStep()) {
        world.RunPhysicsStepHooks();
        for (FrameSystem* system : In(FrameStage::PhysicsStep)) system->PhysicsStep(Clock::FixedStep);
    }
    clock.EndPhysicsSteps();

    world.RunFrameHooks();
    // Between the two sets of hooks, so after-frame hooks see what the animation systems did this
    // frame.
    for (FrameSystem* system : In(FrameStage::Animation)) system->Animate(clock.DeltaTime());
    world.RunAfterFrameHooks();
    for (FrameSystem* system : In(FrameStage::Render)) system->Render();

    // Waits until rendering is done, so this flush removes nothing that the hooks and systems
    // above are still using.
    world.FlushDestruction();
    world.Settings().EndFrame();
}

std::string Engine::FrameOrder() const {
    char physicsStep[64];
    // The fixed text takes 44 characters and %g at most 13, so 64 bytes are enough. The steps
    // below point into this buffer.
    std::snprintf(physicsStep, sizeof physicsStep, "each fixed %g s step: physics-step hooks, then", Clock::FixedStep);
    // The same order as RunFrame.
    const Step steps[] = {
        {"input", "input sources, in the order added", false, FrameStage::None},
        {"after input", "", true, FrameStage::AfterInput},
        {"first-frame hooks", "first-frame hooks of components new since the last frame", false, FrameStage::None},
        {"key events", "key hooks of started components", false, FrameStage::None},
        {"physics steps", physicsStep, true, FrameStage::PhysicsStep},
        {"frame hooks", "frame hooks of started components", false, FrameStage::None},
        {"animation", "", true, FrameStage::Animation},
        {"after-frame hooks", "after-frame hooks of started components", false, FrameStage::None},
        {"render", "", true, FrameStage::Render},
        {"end of frame", "deferred destruction, then the stored-settings commit", false, FrameStage::None},
        {"outside the frame", "", true, FrameStage::None},
    };
    std::string table = "| step | what runs |\n|---|---|\n";
    for (const Step& step : steps) {
        std::string what = step.what;
        if (step.runsSystems) {
            std::string systems;
            for (const FrameSystem* system : In(step.stage))
                systems += (systems.empty() ? "" : ", ") +
                           std::string(SlotNames[static_cast<std::size_t>(system->GetSlot())]);
            // The leading space is needed only after a text: an empty `what` gives "systems: a,
            // b", while a row without systems keeps its text alone.
            if (!systems.empty()) what += (what.empty() ? "systems: " : " systems: ") + systems;
        }
        table += "| " + std::string(step.name) + " | " + what + " |\n";
    }
    return table;
}

}  // namespace bt
