#pragma once
// The unit shapes a Primitive stands for, as low-poly meshes made once and shared: few enough
// faces that each one reads as a facet under flat shading. Sizes are those Primitive documents;
// the capsule's rounded ends take a quarter of its height each, so a scaled capsule keeps its
// straight middle.
#include "platform/geometry/Mesh.h"
#include "platform/geometry/Primitive.h"

namespace bt {

const Mesh& PrimitiveMesh(PrimitiveShape shape);
// A 1 x 1 square facing up, centred on the origin in the XZ plane: what paint masks and blob
// shadows are drawn on.
const Mesh& UnitQuadMesh();

}  // namespace bt
