// Meshes as values: normals, bounds and combining parts into one mesh.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/geometry/Mesh.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "tests/platform/math/MathTestSupport.h"

namespace {

using bt::Mesh;
using bt::Vector3;

// Sets no normals, colours or texture coordinates. A test that reads normals calls
// RecalculateNormals itself, and one of the combining tests relies on getting a mesh without them.
Mesh MakeMesh(const std::vector<Vector3>& vertices, const std::vector<int>& triangles) {
    Mesh mesh;
    mesh.SetVertices(vertices);
    mesh.SetTriangles(triangles);
    return mesh;
}

// A unit square on the ground, facing up, as two clockwise triangles.
Mesh Square() {
    // For the first triangle the edges from vertex 0 are (0, 0, 1) and (1, 0, 1), and their cross
    // product is (0, 1, 0), which is up. Listing 0, 2, 1 instead would turn the face to the
    // ground.
    Mesh mesh = MakeMesh({{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}}, {0, 1, 2, 0, 2, 3});
    mesh.RecalculateNormals();
    return mesh;
}

TEST(MeshTest, ClockwiseTrianglesFaceTheSideTheyAreSeenClockwiseFrom) {
    Mesh square = Square();
    for (const Vector3& normal : square.Normals()) EXPECT_TRUE(bt::Near(normal, Vector3::Up()));
}

TEST(MeshTest, AVertexNormalWeighsItsFacesByTheirArea) {
    // Vertex 0 is shared by a floor triangle of area 2 and a wall triangle of area 0.5 facing -z.
    Mesh mesh = MakeMesh({{0, 0, 0}, {0, 0, 2}, {2, 0, 0}, {0, 1, 0}, {1, 0, 0}}, {0, 1, 2, 0, 3, 4});
    mesh.RecalculateNormals();
    // The cross product of two edges is twice the triangle's area long, so adding the unscaled
    // products does the weighing: the floor gives (0, 4, 0), the wall gives (0, 0, -1), and the
    // sum is normalized at the end. Averaging unit normals would give an even slant between up and
    // back instead.
    EXPECT_TRUE(bt::Near(mesh.Normals()[0], Vector3{0, 4, -1}.Normalized()));
    // Vertex 1 belongs to the floor alone and vertex 3 to the wall alone, so their normals are not
    // mixed.
    EXPECT_TRUE(bt::Near(mesh.Normals()[1], Vector3::Up()));
    EXPECT_TRUE(bt::Near(mesh.Normals()[3], Vector3::Back()));
}

TEST(MeshTest, UnusedVerticesGetNoNormalAndTrianglesNamingMissingVerticesAreSkipped) {
    // With four vertices, index 9 is past the end and -1 is before the start. Either one drops its
    // whole triangle, leaving 0, 1, 2 as the one that counts.
    Mesh mesh = MakeMesh({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {5, 5, 5}}, {0, 1, 2, 0, 1, 9, -1, 0, 1});
    mesh.RecalculateNormals();
    // The list stays as long as the vertices, so a normal can be found by its vertex index even
    // though no triangle uses vertex 3.
    ASSERT_EQ(mesh.Normals().size(), 4u);
    EXPECT_TRUE(bt::Near(mesh.Normals()[0], Vector3::Up()));
    EXPECT_EQ(mesh.Normals()[3], Vector3::Zero());
}

TEST(MeshTest, BoundsFollowTheVertices) {
    Mesh mesh;
    EXPECT_EQ(mesh.GetBounds().center, Vector3::Zero());
    EXPECT_EQ(mesh.GetBounds().extents, Vector3::Zero());
    const std::vector<Vector3> first{{-1, 0, 2}, {3, 4, -2}};
    mesh.SetVertices(first);
    // The corner mixes both points: its x comes from the first and its z from the second.
    EXPECT_TRUE(bt::Near(mesh.GetBounds().Min(), Vector3{-1, 0, -2}));
    EXPECT_TRUE(bt::Near(mesh.GetBounds().Max(), Vector3{3, 4, 2}));

    // Rewriting vertices of the same count keeps the buffer: a mesh dug every step allocates nothing.
    const Vector3* buffer = mesh.Vertices().data();
    const std::vector<Vector3> second{{0, -5, 0}, {1, 1, 1}};
    mesh.SetVertices(second);
    EXPECT_EQ(mesh.Vertices().data(), buffer);
    // The old minimum of -1 in x and -2 in z is gone: setting the vertices whole measures the box
    // afresh.
    EXPECT_TRUE(bt::Near(mesh.GetBounds().Min(), Vector3{0, -5, 0}));
}

TEST(MeshTest, APartialSetTakesOnlyTheListedEntriesAndGrowsTheBounds) {
    Mesh mesh = Square();
    const std::vector<Vector3> moved{{0, 0, 0}, {0, -3, 1}, {7, 7, 7}, {1, 0, 5}};
    const std::vector<Vector3> turned(4, Vector3::Right());
    const std::vector<int> changed{1, 3, 4, -1};  // out-of-range entries are passed over
    // There are as many values as the mesh has vertices, and the list picks from them by vertex
    // index, so entry 2 with its (7, 7, 7) must stay out of both the mesh and the box.
    mesh.SetVertices(moved, changed);
    mesh.SetNormals(turned, changed);
    EXPECT_EQ(mesh.Vertices()[1], (Vector3{0, -3, 1}));
    EXPECT_EQ(mesh.Vertices()[2], (Vector3{1, 0, 1})) << "not listed";
    EXPECT_EQ(mesh.Vertices()[3], (Vector3{1, 0, 5}));
    EXPECT_EQ(mesh.Normals()[0], Vector3::Up());
    EXPECT_EQ(mesh.Normals()[3], Vector3::Right());
    // The square's box ran from (0, 0, 0) to (1, 0, 1). Vertex 1 pulls it down to y = -3 and
    // vertex 3 out to z = 5.
    EXPECT_TRUE(bt::Near(mesh.GetBounds().Min(), Vector3{0, -3, 0}));
    EXPECT_TRUE(bt::Near(mesh.GetBounds().Max(), Vector3{1, 0, 5}));

    // Of another length, the values are taken whole.
    mesh.SetVertices(std::vector<Vector3>{{2, 2, 2}}, changed);
    // One value against four vertices cannot be matched by index, so the list is ignored and the
    // mesh shrinks to that single vertex.
    ASSERT_EQ(mesh.VertexCount(), 1);
    EXPECT_TRUE(bt::Near(mesh.GetBounds().Min(), Vector3{2, 2, 2}));
}

TEST(MeshTest, CombineCarriesEachPartIntoPlaceAndRenumbersItsTriangles) {
    const Mesh square = Square();
    const Mesh::Part parts[] = {
        {&square, bt::Matrix4x4::Identity()},
        {nullptr, bt::Matrix4x4::Identity()},
        {&square, bt::Matrix4x4::TRS({10, 0, 0}, bt::Quaternion::Euler(0, 0, 90), Vector3::One())}};
    const Mesh combined = Mesh::Combine(parts);
    // The null part adds nothing and takes up no numbers: two squares of 4 vertices make 8, so the
    // second begins at vertex 4.
    ASSERT_EQ(combined.VertexCount(), 8);
    ASSERT_EQ(combined.TriangleCount(), 4);
    EXPECT_EQ(combined.Triangles()[6], 4) << "the second square's triangles name its own vertices";
    // Vertex 6 is 4 + 2. A quarter turn about z takes (1, 0, 1) to (0, 1, 1), and the move of 10
    // in x comes after the turn.
    EXPECT_TRUE(bt::Near(combined.Vertices()[6], Vector3{10, 1, 1})) << "(1, 0, 1) turned onto its side";
    // Stood up on its side, the square faces where its turned normal points, and says so.
    const Vector3 turned = bt::Quaternion::Euler(0, 0, 90) * Vector3::Up();
    EXPECT_TRUE(bt::Near(combined.Normals()[5], turned));
    Mesh recalculated = combined;
    recalculated.RecalculateNormals();
    EXPECT_TRUE(bt::Near(recalculated.Normals()[5], turned));
    // Neither square has colours, so no white is filled in.
    EXPECT_TRUE(combined.Colors().empty());
}

TEST(MeshTest, CombineKeepsNormalsPerpendicularUnderStretchAndFacesOutUnderAMirror) {
    // A slope rising along +x; stretching x by 4 makes it flatter, so its normal leans up more.
    Mesh slope = MakeMesh({{0, 0, 0}, {0, 0, 1}, {1, 1, 1}, {1, 1, 0}}, {0, 1, 2, 0, 2, 3});
    slope.RecalculateNormals();
    struct Case {
        const char* what;
        Vector3 scale;
    };
    // The slope's normal runs along (-1, 1, 0). Stretched, it must become (-1, 4, 0) before
    // normalizing, while multiplying it by the scale itself would give (-4, 1, 0). The mirror
    // reverses how the triangles are seen, so their index order has to be turned round or the
    // recalculated normals would point down.
    for (const Case& c : {Case{"stretched", {4, 1, 1}}, Case{"mirrored", {-1, 1, 1}}}) {
        const Mesh::Part part{&slope, bt::Matrix4x4::Scale(c.scale)};
        const Mesh combined = Mesh::Combine({&part, 1});
        Mesh recalculated = combined;
        recalculated.RecalculateNormals();
        for (int i = 0; i < combined.VertexCount(); ++i) {
            EXPECT_TRUE(bt::Near(combined.Normals()[i], recalculated.Normals()[i]))
                << c.what << " vertex " << i;
            // Agreement alone would also hold if both sets of normals pointed down, so the side is
            // checked as well.
            EXPECT_GT(combined.Normals()[i].y, 0.0f) << c.what << ": the slope still faces up";
        }
    }
}

TEST(MeshTest, CombineRecalculatesNormalsWhenAPartHasNoneAndPaintsUncolouredPartsWhite) {
    const Mesh square = Square();
    Mesh bare = MakeMesh({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}}, {0, 1, 2});
    const std::vector<bt::Color> red(3, bt::Color::Red());
    bare.SetColors(red);
    // The square brings normals but no colours and the other part the reverse, so both gaps are
    // filled in one combination: vertices 0 to 3 are the square's, 4 to 6 the bare triangle's.
    const Mesh::Part parts[] = {{&square, bt::Matrix4x4::Identity()}, {&bare, bt::Matrix4x4::Identity()}};
    const Mesh combined = Mesh::Combine(parts);
    ASSERT_EQ(combined.Normals().size(), 7u);
    EXPECT_TRUE(bt::Near(combined.Normals()[6], Vector3::Up()));
    ASSERT_EQ(combined.Colors().size(), 7u);
    EXPECT_EQ(combined.Colors()[0], bt::Color::White());
    EXPECT_EQ(combined.Colors()[4], bt::Color::Red());
}

TEST(MeshTest, CombineKeepsTextureCoordinatesWhereAnyPartHasThemAndDropsBlendShapes) {
    Mesh mapped = Square();
    const std::vector<bt::Vector2> uv{{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    mapped.SetUv(uv);
    mapped.AddBlendShape({"Lift", std::vector<Vector3>(4, Vector3::Up()), {}});
    const Mesh plain = Square();
    // The part without coordinates goes first, so a shift in the numbering would show: index 6 is
    // vertex 2 of the mapped square, and the scale of 3 would show there too if it were applied.
    const Mesh::Part parts[] = {{&plain, bt::Matrix4x4::Identity()},
                                {&mapped, bt::Matrix4x4::Scale({3, 1, 3})}};
    const Mesh combined = Mesh::Combine(parts);
    ASSERT_EQ(combined.Uv().size(), 8u);
    EXPECT_EQ(combined.Uv()[1], bt::Vector2::Zero()) << "the part without coordinates gets (0, 0)";
    EXPECT_EQ(combined.Uv()[6], (bt::Vector2{1, 1})) << "coordinates are not moved by the part's transform";
    EXPECT_EQ(combined.BlendShapeCount(), 0);

    // With no coordinates in any part the list stays empty instead of being padded with zeros.
    const Mesh::Part plainOnly[] = {{&plain, bt::Matrix4x4::Identity()}};
    EXPECT_TRUE(Mesh::Combine(plainOnly).Uv().empty());
}

}  // namespace
