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

// A fissure lying flat and facing up, from its local origin `length` along +z, that opens node by
// node. `nodes` rows stand evenly from one end to the other, with `zigs` rows between neighbours;
// each row is a centre and an edge on either side, `width` / 2 off the centre, narrower by up to the
// share `narrow`. Centres of the rows between nodes wander sideways by up to `wander`; node rows stay
// on the axis, so pieces laid end to end meet and a branch at a node starts on the fissure. One blend
// shape a node ("Node0", ...) pulls its edges onto their centres, rows between two nodes sharing out
// between them, so at weight 100 in every shape the fissure is shut. One seed gives one centre line
// whatever the width, so a wider edge mesh of the same seed follows the fissure.
struct CrackShape {
    float length = 2.0f;
    int nodes = 4;
    int zigs = 2;
    float width = 0.3f;
    float wander = 0.1f;
    float narrow = 0.5f;
    int seed = 0;
};

// Empty when the settings make a mesh; else what is wrong, naming the key.
std::string CheckShape(const MoundShape& shape);
std::string CheckShape(const PlaneShape& shape);
std::string CheckShape(const CrackShape& shape);

Mesh MakeMesh(const MoundShape& shape);
Mesh MakeMesh(const PlaneShape& shape);
Mesh MakeMesh(const CrackShape& shape);

}  // namespace bt
