#pragma once
// Meshes made from a few numbers, so mesh files need not list thousands of vertices by hand. Each
// shape is a record of settings (the keys of its mesh file) and gives the same mesh for the same
// settings. Settings are used as given: the mesh file reader checks them first (CheckShape).
#include <string>
#include <vector>

#include "platform/geometry/Mesh.h"
#include "platform/math/Vector2.h"

namespace bt {

// Files may not ask for more than this: a typo in a count must not eat the memory.
inline constexpr int MaxMeshVertices = 1 << 20;

// A round heap standing on its local origin: `rings` rings of `segments` vertices from the rim
// (radius, height 0) inwards, and one top vertex at `height`. Heights follow a smoothstep from rim
// to top, so the flanks rise gently. `roughness` moves every vertex by up to that share of its
// distance from the axis and of its height, drawn from `seed`; the rim stays on the ground.
struct MoundShape {
    float radius = 1.0f;
    float height = 1.0f;
    int rings = 8;
    int segments = 16;
    float roughness = 0.0f;
    int seed = 0;
};

// A flat grid facing up, centred on its local origin: `size` along x and z, `cells` quads along each.
// Texture coordinates run from (0, 0) at the -x, -z corner to (1, 1) at the +x, +z one.
struct PlaneShape {
    Vector2 size{1.0f, 1.0f};
    std::vector<int> cells{1, 1};
};

// Empty when the settings make a mesh; else what is wrong, naming the key.
std::string CheckShape(const MoundShape& shape);
std::string CheckShape(const PlaneShape& shape);

Mesh MakeMesh(const MoundShape& shape);
Mesh MakeMesh(const PlaneShape& shape);

}  // namespace bt
