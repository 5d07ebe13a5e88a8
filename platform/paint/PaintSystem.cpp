/*
 * Holds plain pointers to the registered surfaces, brushes and counters and works through them on
 * each Animate. Brushes go first, so a counter sees the paint laid in the same call. The pointers
 * are not owned: a component must be removed before it is destroyed.
 */
#include "platform/paint/PaintSystem.h"

#include <algorithm>

#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/paint/PaintBrush.h"
#include "platform/paint/PaintCoverageCounter.h"
#include "platform/paint/PaintSurface.h"

namespace bt {

namespace {

// Compares by address, so a second registration leaves one entry and a counter is not run twice a
// frame.
template <typename T>
void AddOnce(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}

}  // namespace

PaintSystem::PaintSystem() : FrameSystem(Slot, FrameStage::Animation) {
    surfaces.reserve(64);
    brushes.reserve(8);
    counters.reserve(64);
    surfaceBounds.reserve(64);
}

void PaintSystem::AddSurface(PaintSurface& surface) {
    AddOnce(surfaces, surface);
}
void PaintSystem::RemoveSurface(PaintSurface& surface) {
    std::erase(surfaces, &surface);
}
void PaintSystem::AddBrush(PaintBrush& brush) {
    AddOnce(brushes, brush);
}
void PaintSystem::RemoveBrush(PaintBrush& brush) {
    std::erase(brushes, &brush);
}
void PaintSystem::AddCounter(PaintCoverageCounter& counter) {
    AddOnce(counters, counter);
}
void PaintSystem::RemoveCounter(PaintCoverageCounter& counter) {
    std::erase(counters, &counter);
}

void PaintSystem::Animate(float /*deltaSeconds*/) {
    PaintWithBrushes();
    CountCoverage();
}

void PaintSystem::PaintWithBrushes() {
    if (brushes.empty()) return;
    surfaceBounds.clear();
    // Taken once for all brushes. Entry i belongs to surfaces[i], so the surface list must stay as
    // it is until the loops below end.
    for (const PaintSurface* surface : surfaces) surfaceBounds.push_back(surface->WorldBounds());
    for (const PaintBrush* brush : brushes) {
        // One waiting for its destruction at the end of the frame is already gone.
        if (!brush->IsActiveAndEnabled()) continue;
        const Vector3 centre = brush->GetTransform().Position();
        // Everything a brush paints lies within radius + reach of its centre.
        const Bounds touched{centre, Vector3::One() * (brush->radius + brush->reach)};
        // The box test only sorts out distant surfaces; PaintDisc measures exactly. With radius 1
        // and reach 0.5 the box extends 1.5 from the centre along each axis.
        for (std::size_t i = 0; i < surfaces.size(); ++i)
            if (surfaceBounds[i].Intersects(touched))
                surfaces[i]->PaintDisc(centre, brush->radius, brush->reach);
    }
}

void PaintSystem::CountCoverage() {
    for (PaintCoverageCounter* counter : counters)
        if (counter->IsActiveAndEnabled()) counter->Count();
}

}  // namespace bt
