/*
 * Checks the built-in shapes by measuring their vertices and triangles instead of comparing them
 * with stored data. Two checks run once per shape through the parameterised fixture: the size of
 * the box, and whether the surface is closed and turned outwards. Plain tests add what is
 * particular to the capsule and to the flat quad. The meshes are taken by const reference and only
 * read.
 */
#include "platform/geometry/PrimitiveMeshes.h"

#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "tests/platform/math/MathTestSupport.h"

namespace {

using bt::PrimitiveShape;
using bt::Vector3;

// Looks the name up by the enum's number, so the table must follow the order of the enumerators,
// and a new shape needs its entry here. The names end up in the test names, which must differ and
// hold only letters, digits and underscores.
std::string ShapeName(PrimitiveShape shape) {
    const char* names[] = {"Cube", "Sphere", "Cylinder", "Capsule"};
    return names[static_cast<int>(shape)];
}

class PrimitiveMeshTest : public ::testing::TestWithParam<PrimitiveShape> {};

TEST_P(PrimitiveMeshTest, FillsTheUnitBox) {
    const bt::Mesh& mesh = bt::PrimitiveMesh(GetParam());
    // Extents are half sizes: 0.5 each way from the centre makes a box one unit across.
    EXPECT_TRUE(bt::ApproxEqual(mesh.GetBounds(), bt::Bounds{{0, 0, 0}, {0.5f, 0.5f, 0.5f}}, 1e-5f))
        << "centre " << testing::PrintToString(mesh.GetBounds().center) << ", extents "
        << testing::PrintToString(mesh.GetBounds().extents);
}

// Culling drops faces by their winding, so an inward face would be a hole seen from outside.
TEST_P(PrimitiveMeshTest, IsClosedAndEveryFaceWindsClockwiseSeenFromOutside) {
    const bt::Mesh& mesh = bt::PrimitiveMesh(GetParam());
    const auto& v = mesh.Vertices();
    const auto& t = mesh.Triangles();
    ASSERT_GT(mesh.TriangleCount(), 0);
    std::map<std::pair<int, int>, int> edges;  // directed
    for (size_t i = 0; i < t.size(); i += 3) {
        const Vector3 a = v[static_cast<size_t>(t[i])], b = v[static_cast<size_t>(t[i + 1])],
                      c = v[static_cast<size_t>(t[i + 2])];
        // Clockwise order makes this product point out of the shape. Its length is twice the
        // triangle's area, so a value near zero means a collapsed face.
        const Vector3 normal = Vector3::Cross(b - a, c - a);
        EXPECT_GT(normal.Magnitude(), 1e-6f) << "triangle " << i / 3 << " has no area";
        // Every shape is centred on the origin and convex enough that its faces look away from it.
        EXPECT_GT(Vector3::Dot(normal, (a + b + c) / 3.0f), 0.0f) << "triangle " << i / 3 << " faces inwards";
        // Triangle 4, 5, 6 records 4-5, 5-6 and 6-4, with the modulo closing the loop.
        for (int k = 0; k < 3; ++k) ++edges[{t[i + k], t[i + (k + 1) % 3]}];
    }
    for (const auto& [edge, count] : edges) {
        EXPECT_EQ(count, 1) << "edge " << edge.first << "-" << edge.second << " is used twice the same way";
        // Neighbours on a closed surface walk their common edge in opposite directions, so 4-5
        // must be matched by 5-4. This works on indices, not positions: faces that meet with
        // separate copies of a vertex would count as a hole.
        EXPECT_EQ(edges.count({edge.second, edge.first}), 1u)
            << "edge " << edge.first << "-" << edge.second << " borders a hole";
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, PrimitiveMeshTest,
                         ::testing::Values(PrimitiveShape::Cube, PrimitiveShape::Sphere,
                                           PrimitiveShape::Cylinder, PrimitiveShape::Capsule),
                         [](const auto& info) { return ShapeName(info.param); });

TEST(PrimitiveMeshesTest, ACapsuleKeepsAStraightMiddleBetweenItsRoundedEnds) {
    int onTheRim = 0;
    for (const Vector3& p : bt::PrimitiveMesh(PrimitiveShape::Capsule).Vertices())
        if (std::abs(std::sqrt(p.x * p.x + p.z * p.z) - 0.5f) < 1e-5f) {
            ++onTheRim;
            EXPECT_NEAR(std::abs(p.y), 0.25f, 1e-5f) << "full width only between the ends' rims";
        }
    // Two rims of 12 points; a point repeated at the seam would raise the count.
    EXPECT_EQ(onTheRim, 2 * 12);
}

TEST(PrimitiveMeshesTest, TheUnitQuadFacesUpOverTheUnitSquare) {
    const bt::Mesh& quad = bt::UnitQuadMesh();
    // The quad has no height, so its box is flat in y.
    EXPECT_TRUE(bt::ApproxEqual(quad.GetBounds(), bt::Bounds{{0, 0, 0}, {0.5f, 0, 0.5f}}));
    const auto& v = quad.Vertices();
    const auto& t = quad.Triangles();
    ASSERT_EQ(quad.TriangleCount(), 2);
    for (size_t i = 0; i < t.size(); i += 3) {
        const Vector3 a = v[static_cast<size_t>(t[i])];
        EXPECT_GT(
            Vector3::Cross(v[static_cast<size_t>(t[i + 1])] - a, v[static_cast<size_t>(t[i + 2])] - a).y,
            0.0f);
    }
}

}  // namespace
