#pragma once
// One frame of the game, in the fixed order every target shares:
// input -> first-frame hooks -> key events -> physics steps -> frame hooks -> animation
// -> after-frame hooks -> render -> end of frame (deferred destruction, one stored-settings commit).
// Backends call RunFrame from their own loop (a while loop natively, the browser's callback on the web).
#include <vector>

#include "platform/core/World.h"
#include "platform/input/IInputSource.h"

namespace bt {

class Engine {
public:
    explicit Engine(World& world) : world(world) {}

    // Sources are not owned and are polled in the order added.
    void AddInputSource(IInputSource& source) { inputSources.push_back(&source); }
    void RunFrame(float realSeconds);

    World& GetWorld() const { return world; }

private:
    World& world;
    std::vector<IInputSource*> inputSources;
};

}  // namespace bt
