/*
 * Keeps a counter listed with the world's PaintSystem while enabled, and turns the surface's own
 * painted count into a total and an unpainted share.
 */
#include "platform/paint/PaintCoverageCounter.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/paint/PaintSurface.h"
#include "platform/paint/PaintSystem.h"

namespace bt {

void PaintCoverageCounter::OnEnabled() {
    if (auto* system = GetGameObject().GetWorld().GetSystem<PaintSystem>()) system->AddCounter(*this);
}

void PaintCoverageCounter::OnDisabled() {
    if (auto* paint = GetGameObject().GetWorld().GetSystem<PaintSystem>()) paint->RemoveCounter(*this);
}

void PaintCoverageCounter::Count() {
    const PaintSurface* counted = FindSurface();
    // Without a surface the last figures stay.
    if (!counted) return;
    total = counted->CellCount();
    // With 200 cells and 50 painted this gives 0.75; a surface without cells reads as untouched.
    ratio =
        total > 0 ? static_cast<float>(total - counted->PaintedCount()) / static_cast<float>(total) : 1.0f;
}

const PaintSurface* PaintCoverageCounter::FindSurface() {
    // The handle saves the lookup while its surface exists; once that is gone, the search starts
    // again.
    if (const PaintSurface* found = surface.Get()) return found;
    // Looked up at counting rather than at enabling, so code may add the surface after the counter.
    surface = GetGameObject().GetComponent<PaintSurface>();
    // The flag is not cleared, so later failed lookups stay silent.
    if (!surface && !reportedMissingSurface) {
        reportedMissingSurface = true;
        std::string message = "PaintCoverageCounter on \"";
        message += GetGameObject().Path();
        message += "\": the object has no PaintSurface to count; nothing is counted";
        Log::Error(message);
    }
    return surface.Get();
}

}  // namespace bt
