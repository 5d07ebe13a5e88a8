#include "platform/loop/Engine.h"

namespace bt {

void Engine::RunFrame(float realSeconds) {
    Clock& clock = world.GetClock();
    clock.BeginFrame(realSeconds);

    Input& input = world.GetInput();
    input.BeginFrame();
    for (IInputSource* source : inputSources) source->Poll(clock.FrameCount(), input);
    for (const auto& system : world.Systems()) system->AfterInput();
    world.DeliverKeyEvents(input.KeyEvents());

    world.RunFirstFrameHooks();

    while (clock.NextPhysicsStep()) {
        world.RunPhysicsStepHooks();
        for (const auto& system : world.Systems()) system->PhysicsStep(Clock::FixedStep);
    }
    clock.EndPhysicsSteps();

    world.RunFrameHooks();
    for (const auto& system : world.Systems()) system->Animate(clock.DeltaTime());
    world.RunAfterFrameHooks();
    for (const auto& system : world.Systems()) system->Render();

    world.FlushDestruction();
    world.Settings().EndFrame();
    for (const auto& system : world.Systems()) system->EndFrame();
}

}  // namespace bt
