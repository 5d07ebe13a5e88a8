#include "platform/loop/Engine.h"

namespace bt {

namespace {

// By index: a system's own work may add another system (the first tween of a run starts the tween
// system from inside a button click), which must not invalidate the walk.
template <typename Stage>
void ForEachSystem(World& world, Stage stage) {
    const auto& systems = world.Systems();
    for (size_t i = 0; i < systems.size(); ++i) stage(*systems[i]);
}

}  // namespace

void Engine::RunFrame(float realSeconds) {
    Clock& clock = world.GetClock();
    clock.BeginFrame(realSeconds);

    Input& input = world.GetInput();
    input.BeginFrame();
    for (IInputSource* source : inputSources) source->Poll(clock.FrameCount(), input);
    ForEachSystem(world, [](FrameSystem& s) { s.AfterInput(); });

    world.RunFirstFrameHooks();
    // After the first-frame hooks, so that what a component sets up there hears this frame's keys.
    world.DeliverKeyEvents(input.KeyEvents());

    while (clock.NextPhysicsStep()) {
        world.RunPhysicsStepHooks();
        ForEachSystem(world, [](FrameSystem& s) { s.PhysicsStep(Clock::FixedStep); });
    }
    clock.EndPhysicsSteps();

    world.RunFrameHooks();
    ForEachSystem(world, [&clock](FrameSystem& s) { s.Animate(clock.DeltaTime()); });
    world.RunAfterFrameHooks();
    ForEachSystem(world, [](FrameSystem& s) { s.Render(); });

    world.FlushDestruction();
    world.Settings().EndFrame();
    ForEachSystem(world, [](FrameSystem& s) { s.EndFrame(); });
}

}  // namespace bt
