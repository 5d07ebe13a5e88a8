// Ray casts on meshes go through their tree of triangles: they must find the hit a walk over every
// triangle finds, after the mesh is built, after a few or all of its vertices move under the same
// triangles (a dug mound, which refits the tree) and after its object moves.
#include <random>
#include <vector>

#include "tests/platform/physics/PhysicsTestWorld.h"

namespace {

using bt::Vector3;

class TriangleTreeTest : public PhysicsTest {
protected:
    // The nearest triangle hit over all of them, lowest number first on equal distances.
    static bool BruteCast(const bt::MeshCollider& mesh, const std::vector<Vector3>& local,
                          const std::vector<int>& triangles, const Vector3& origin, const Vector3& direction,
                          float reach, float& distance) {
        const bt::Matrix4x4& matrix = mesh.GetTransform().LocalToWorld();
        bool found = false;
        for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
            Vector3 corner[3];
            for (int k = 0; k < 3; ++k)
                corner[k] = matrix.MultiplyPoint3x4(local[static_cast<size_t>(triangles[t + k])] + mesh.center);
            float d;
            Vector3 normal;
            if (bt::RaycastTriangle(corner[0], corner[1], corner[2], origin, direction, reach, d, normal) &&
                (!found || d < distance)) {
                found = true;
                distance = d;
            }
        }
        return found;
    }
};

TEST_F(TriangleTreeTest, RaysHitWhatAWalkOverEveryTriangleHitsAsTheMeshAndItsObjectMove) {
    std::mt19937 dice(7);
    auto between = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(dice); };
    bt::GameObject& mound = Place("Mound", {1, 0, -2});
    auto& mesh = mound.AddComponent<bt::MeshCollider>();
    mesh.center = {0, 0.5f, 0};
    // A bumpy 20 x 20 grid as mounds are, and a few loose triangles across it.
    constexpr int Side = 21;
    std::vector<Vector3> vertices;
    for (int z = 0; z < Side; ++z)
        for (int x = 0; x < Side; ++x)
            vertices.push_back({static_cast<float>(x) * 0.5f - 5, between(0, 1.5f), static_cast<float>(z) * 0.5f - 5});
    std::vector<int> triangles;
    for (int z = 0; z + 1 < Side; ++z)
        for (int x = 0; x + 1 < Side; ++x) {
            const int i = z * Side + x;
            triangles.insert(triangles.end(), {i, i + 1, i + Side, i + 1, i + Side + 1, i + Side});
        }
    for (int k = 0; k < 20; ++k)
        for (int c = 0; c < 3; ++c) {
            vertices.push_back({between(-6, 6), between(-1, 3), between(-6, 6)});
            triangles.push_back(static_cast<int>(vertices.size()) - 1);
        }
    mesh.SetMesh(vertices, triangles);

    const char* stages[] = {"as built", "a few vertices moved far", "dug into", "its object moved and turned"};
    for (const char* stage : stages) {
        SCOPED_TRACE(stage);
        int hits = 0;
        for (int r = 0; r < 300; ++r) {
            const Vector3 origin{between(-8, 8), between(-2, 5), between(-8, 8)};
            Vector3 direction{between(-1, 1), between(-1, 1), between(-1, 1)};
            if (r % 5 == 0) direction = {0, -1, 0};  // straight down, as the worker's feet look
            direction = direction.Normalized();
            const float reach = between(1, 20);
            float expected = 0;
            const bool expectHit = BruteCast(mesh, vertices, triangles, origin, direction, reach, expected);
            bt::RaycastHit hit;
            ASSERT_EQ(mesh.Raycast(bt::Ray(origin, direction), hit, reach), expectHit) << "ray " << r;
            if (!expectHit) continue;
            ++hits;
            EXPECT_NEAR(hit.distance, expected, 1e-5f) << "ray " << r;
            EXPECT_EQ(hit.collider, &mesh);
        }
        EXPECT_GT(hits, 40) << "the rays meet the mesh often enough to tell";
        if (stage == stages[0]) {
            // Out of their leaves' boxes, up and down: only those leaves and the boxes above them refit.
            std::vector<int> moved;
            for (int k = 0; k < 40; ++k) moved.push_back(static_cast<int>(dice() % vertices.size()));
            for (int index : moved) vertices[static_cast<size_t>(index)].y += between(-3, 3);
            mesh.MoveVertices(vertices, moved);
        } else if (stage == stages[1]) {
            for (Vector3& v : vertices) v.y -= between(0, 0.8f);  // the same triangles, lower
            mesh.SetMesh(vertices, triangles);
        } else if (stage == stages[2]) {
            mound.GetTransform().SetPosition({-2, 1, 3});
            mound.GetTransform().SetEulerAngles({0, 30, 10});
        }
    }
}

}  // namespace
