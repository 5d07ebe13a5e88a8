/*
 * Copies the mesh lazily, once; reassigning `mesh` afterwards leaves the copy unchanged.
 */
#include "platform/geometry/MeshFilter.h"

namespace bt {

const std::shared_ptr<Mesh>& MeshFilter::GetMesh() {
    if (!own) own = mesh ? std::make_shared<Mesh>(*mesh) : std::make_shared<Mesh>();
    return own;
}

}  // namespace bt
