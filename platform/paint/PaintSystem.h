#pragma once
// The painting of one world, installed by the engine. In the animation stage, after the frame hooks: every brush paints the
// surfaces within its reach, then every counter counts its surface, so a road asking in its frame
// hook reads the figures of the frame before. Lists are kept in enabling order and the per-frame
// scratch is reused, so steady frames allocate nothing.
#include <vector>

#include "platform/core/FrameSystem.h"
#include "platform/math/Bounds.h"

namespace bt {

class PaintBrush;
class PaintCoverageCounter;
class PaintSurface;

class PaintSystem final : public FrameSystem {
public:
    static constexpr SystemSlot Slot = SystemSlot::Paint;
    PaintSystem();

    // Components register while enabled.
    void AddSurface(PaintSurface& surface);
    void RemoveSurface(PaintSurface& surface);
    void AddBrush(PaintBrush& brush);
    void RemoveBrush(PaintBrush& brush);
    void AddCounter(PaintCoverageCounter& counter);
    void RemoveCounter(PaintCoverageCounter& counter);

    void Animate(float deltaSeconds) override;

private:
    void PaintWithBrushes();
    void CountCoverage();

    std::vector<PaintSurface*> surfaces;
    std::vector<PaintBrush*> brushes;
    std::vector<PaintCoverageCounter*> counters;
    std::vector<Bounds> surfaceBounds;  // this frame's, by index into surfaces
};

}  // namespace bt
