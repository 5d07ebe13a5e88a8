#include "platform/geometry/PrimitiveMeshes.h"

#include <cmath>
#include <span>
#include <vector>

#include "platform/geometry/MeshShapes.h"
#include "platform/math/Math.h"
#include "platform/math/Vector2.h"

namespace bt {

namespace {

// A profile of (radius, height) points from the bottom up, turned round the y axis in `segments`
// steps from `startDegrees`. A point of radius 0 is a pole: one vertex, met by a fan.
Mesh Lathe(std::span<const Vector2> profile, int segments, float startDegrees = 0.0f) {
    std::vector<Vector3> vertices;
    std::vector<int> firsts;  // first vertex of each profile point
    for (const Vector2& point : profile) {
        firsts.push_back(static_cast<int>(vertices.size()));
        if (point.x == 0.0f) {
            vertices.push_back({0.0f, point.y, 0.0f});
            continue;
        }
        for (int j = 0; j < segments; ++j) {
            const float degrees =
                startDegrees + 360.0f * static_cast<float>(j) / static_cast<float>(segments);
            const float angle = degrees * Math::Deg2Rad;
            vertices.push_back({point.x * std::cos(angle), point.y, point.x * std::sin(angle)});
        }
    }

    // Lower point first, then round towards +z: clockwise seen from outside.
    std::vector<int> triangles;
    for (size_t i = 0; i + 1 < profile.size(); ++i) {
        const bool lowerPole = profile[i].x == 0.0f, upperPole = profile[i + 1].x == 0.0f;
        auto lower = [&](int j) { return lowerPole ? firsts[i] : firsts[i] + j % segments; };
        auto upper = [&](int j) { return upperPole ? firsts[i + 1] : firsts[i + 1] + j % segments; };
        for (int j = 0; j < segments; ++j) {
            if (!upperPole) triangles.insert(triangles.end(), {lower(j), upper(j), upper(j + 1)});
            if (!lowerPole) triangles.insert(triangles.end(), {lower(j), upper(j + 1), lower(j + 1)});
        }
    }
    Mesh mesh;
    mesh.SetVertices(vertices);
    mesh.SetTriangles(triangles);
    return mesh;
}

// A rounded end, 0.5 in radius and `height` tall, as profile points from the bottom up: a bottom end
// rises from its pole at `base` to the rim, a top end falls from the rim to its pole at `base`.
void AddCap(std::vector<Vector2>& profile, float base, float height, int steps, bool top) {
    for (int i = 0; i <= steps; ++i) {
        const int step = top ? steps - i : i;
        const float angle = 0.5f * Math::Pi * static_cast<float>(step) / static_cast<float>(steps);
        const float radius = step == 0 ? 0.0f : 0.5f * std::sin(angle);
        const float rise = height * (1.0f - std::cos(angle));
        profile.push_back({radius, top ? base - rise : base + rise});
    }
}

Mesh MakeShape(PrimitiveShape shape) {
    std::vector<Vector2> profile;
    switch (shape) {
        case PrimitiveShape::Cube: {
            // Four segments from 45 degrees put the corners at +-0.5.
            const float corner = std::sqrt(0.5f);
            profile = {{0.0f, -0.5f}, {corner, -0.5f}, {corner, 0.5f}, {0.0f, 0.5f}};
            return Lathe(profile, 4, 45.0f);
        }
        case PrimitiveShape::Sphere:
            AddCap(profile, -0.5f, 0.5f, 4, false);
            profile.pop_back();  // the equator is shared by both halves
            AddCap(profile, 0.5f, 0.5f, 4, true);
            return Lathe(profile, 12);
        case PrimitiveShape::Cylinder:
            profile = {{0.0f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {0.0f, 0.5f}};
            return Lathe(profile, 12);
        case PrimitiveShape::Capsule:
            AddCap(profile, -0.5f, 0.25f, 3, false);
            AddCap(profile, 0.5f, 0.25f, 3, true);
            return Lathe(profile, 12);
    }
    return {};
}

}  // namespace

const Mesh& PrimitiveMesh(PrimitiveShape shape) {
    static const Mesh meshes[] = {MakeShape(PrimitiveShape::Cube), MakeShape(PrimitiveShape::Sphere),
                                  MakeShape(PrimitiveShape::Cylinder), MakeShape(PrimitiveShape::Capsule)};
    const auto index = static_cast<size_t>(shape);
    return meshes[index < std::size(meshes) ? index : 0];
}

const Mesh& UnitQuadMesh() {
    static const Mesh quad = MakeMesh(PlaneShape{});
    return quad;
}

}  // namespace bt
