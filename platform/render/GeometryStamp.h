#pragma once
// A fingerprint of a mesh's drawn data (vertices, triangles, colours). Devices keep uploaded
// meshes by address and upload again when the stamp changes, so a mesh rewritten in place (a dig
// area sinking) is seen, and a new mesh at a freed one's address never shows stale geometry.
#include <cstdint>

#include "platform/geometry/Mesh.h"

namespace bt {

std::uint64_t GeometryStamp(const Mesh& mesh);

}  // namespace bt
