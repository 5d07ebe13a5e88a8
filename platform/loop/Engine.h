#pragma once
// One frame of the game, in the fixed order every target shares:
// input -> after-input systems -> first-frame hooks -> key events -> physics steps -> frame hooks
// -> animation -> after-frame hooks -> render -> end of frame (deferred destruction, one
// stored-settings commit). FrameOrder() tells it, systems included, as the table in README.md.
// Backends call RunFrame from their own loop (a while loop natively, the browser's callback on the web).
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/FrameSystem.h"
#include "platform/core/World.h"
#include "platform/input/IInputSource.h"

namespace bt {

class IRenderDevice;

class Engine {
public:
    // Installs every engine system into the world, in slot order, before anything is made in it.
    // The render system draws with `device` (not owned; it must outlive the world), or with a null
    // device, for which the scene is not walked, when none is given.
    explicit Engine(World& world, IRenderDevice* device = nullptr);

    // Sources are not owned and are polled in the order added.
    void AddInputSource(IInputSource& source) { inputSources.push_back(&source); }
    void RunFrame(float realSeconds);

    // The frame's steps and the systems in each, one Markdown table row a line.
    std::string FrameOrder() const;

    World& GetWorld() const { return world; }

private:
    static constexpr std::size_t StageCount = 5;
    const std::vector<FrameSystem*>& In(FrameStage stage) const { return byStage[static_cast<std::size_t>(stage)]; }

    World& world;
    std::vector<IInputSource*> inputSources;
    // Filled once from the world's slots, in slot order; the frame walks these.
    std::array<std::vector<FrameSystem*>, StageCount> byStage;
};

}  // namespace bt
