/*
 * Totals a frame's cost from its lists: one batch with ten instances of a 12-triangle mesh adds
 * one draw call, ten instances and 120 triangles.
 */
#include "platform/render/RenderFrame.h"

namespace bt {

RenderStats RenderFrame::Stats() const {
    RenderStats stats;
    stats.drawCalls = static_cast<int>(batches.size() + (hasCamera ? worldText.draws.size() : 0) + canvas.draws.size());
    stats.sprites = (hasCamera ? worldText.QuadCount() : 0) + canvas.QuadCount();
    for (const DrawBatch& batch : batches) {
        stats.instances += batch.instanceCount;
        stats.triangles += batch.instanceCount * batch.mesh->TriangleCount();
    }
    return stats;
}

}  // namespace bt
