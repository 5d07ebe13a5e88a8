/*
 * Looks the filter up at every call, so a filter added, removed or given another mesh is followed.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/geometry/MeshFilter.h"

namespace bt {

const Mesh* MeshRenderer::DrawnMesh() const {
    const MeshFilter* filter = GetGameObject().GetComponent<MeshFilter>();
    return filter ? filter->SharedMesh() : nullptr;
}

}  // namespace bt
