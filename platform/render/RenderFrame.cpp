#include "platform/render/RenderFrame.h"

namespace bt {

RenderStats RenderFrame::Stats() const {
    RenderStats stats;
    stats.drawCalls = static_cast<int>(batches.size());
    for (const DrawBatch& batch : batches) {
        stats.instances += batch.instanceCount;
        stats.triangles += batch.instanceCount * batch.mesh->TriangleCount();
    }
    return stats;
}

}  // namespace bt
