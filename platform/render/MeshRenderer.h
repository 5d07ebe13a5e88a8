#pragma once
// Draws the mesh of the MeshFilter on its object with its material.
#include "platform/geometry/Mesh.h"
#include "platform/render/Renderer.h"

namespace bt {

class MeshRenderer : public Renderer {
public:
    // The mesh the filter on this object shows; nullptr without a filter or a mesh.
    const Mesh* DrawnMesh() const;
};

}  // namespace bt
