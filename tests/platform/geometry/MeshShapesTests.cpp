// The generated shapes of mesh files: their layout, facing, determinism and the checks of settings.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/geometry/MeshShapes.h"
#include "tests/platform/math/MathTestSupport.h"

namespace {

using bt::Vector3;

// Distance from the vertical axis, leaving height out.
float Horizontal(const Vector3& v) {
    return std::sqrt(v.x * v.x + v.z * v.z);
}

TEST(MeshShapesTest, AMoundRisesFromItsRimOnTheGroundToItsTopAndFacesOut) {
    const bt::Mesh mound = bt::MakeMesh(bt::MoundShape{2.5f, 1.6f, 14, 36, 0.0f, 0});
    // Rings are stored one after another from the rim inwards, with the single top vertex last: 14
    // * 36 + 1 = 505.
    ASSERT_EQ(mound.VertexCount(), 14 * 36 + 1);
    // The 13 bands between rings hold 36 quads of two triangles each, 936 in all, and a fan of 36
    // closes the top, which makes 972.
    EXPECT_EQ(mound.TriangleCount(), 13 * 36 * 2 + 36);
    for (int j = 0; j < 36; ++j) {
        EXPECT_FLOAT_EQ(mound.Vertices()[j].y, 0.0f) << "rim vertex " << j;
        EXPECT_NEAR(Horizontal(mound.Vertices()[j]), 2.5f, 1e-5f);
    }
    EXPECT_TRUE(bt::Near(mound.Vertices().back(), Vector3{0, 1.6f, 0}));
    for (int i = 0; i < mound.VertexCount(); ++i) {
        const Vector3& v = mound.Vertices()[i];
        const Vector3& n = mound.Normals()[i];
        EXPECT_GT(n.y, 0.0f) << "vertex " << i;
        // Close to the axis the surface is nearly level and its normal almost straight up, so the
        // outward lean is only checked further out.
        if (Horizontal(v) > 0.5f) {
            EXPECT_GT(v.x * n.x + v.z * n.z, 0.0f) << "vertex " << i << " leans outwards";
        }
    }
}

TEST(MeshShapesTest, RoughnessIsTheSameForOneSeedAndKeepsTheRimOnTheGround) {
    const bt::MoundShape shape{2.0f, 1.0f, 6, 12, 0.3f, 7};
    const bt::Mesh once = bt::MakeMesh(shape);
    EXPECT_EQ(once.Vertices(), bt::MakeMesh(shape).Vertices());
    bt::MoundShape otherSeed = shape;
    otherSeed.seed = 8;
    EXPECT_NE(once.Vertices(), bt::MakeMesh(otherSeed).Vertices());
    // Guards the bounds below, which a perfectly round rim would also pass: at least one vertex
    // must be off the radius by more than 0.01.
    bool uneven = false;
    for (int j = 0; j < 12; ++j) {
        const float r = Horizontal(once.Vertices()[j]);
        EXPECT_FLOAT_EQ(once.Vertices()[j].y, 0.0f);
        // A roughness of 0.3 lets the radius of 2 vary by 30 percent either way, from 1.4 to 2.6;
        // the rim moves sideways but not up.
        EXPECT_GE(r, 2.0f * 0.7f - 1e-5f);
        EXPECT_LE(r, 2.0f * 1.3f + 1e-5f);
        uneven = uneven || std::abs(r - 2.0f) > 0.01f;
    }
    EXPECT_TRUE(uneven);
}

TEST(MeshShapesTest, APlaneIsAnUpwardGridOfItsCellsCentredOnTheOrigin) {
    const bt::Mesh plane = bt::MakeMesh(bt::PlaneShape{{4, 20}, {4, 10}});
    // A grid has one more vertex than cells along each side: 5 * 11 = 55 vertices for 4 * 10
    // cells.
    EXPECT_EQ(plane.VertexCount(), 5 * 11);
    EXPECT_EQ(plane.TriangleCount(), 4 * 10 * 2);
    EXPECT_TRUE(bt::Near(plane.GetBounds().Min(), Vector3{-2, 0, -10}));
    EXPECT_TRUE(bt::Near(plane.GetBounds().Max(), Vector3{2, 0, 10}));
    // The stored normals would look right even if the triangles were wound the wrong way.
    // Recalculating on a copy takes the facing from the triangles themselves.
    bt::Mesh recalculated = plane;
    recalculated.RecalculateNormals();
    for (int i = 0; i < plane.VertexCount(); ++i) {
        EXPECT_EQ(plane.Normals()[i], Vector3::Up());
        EXPECT_TRUE(bt::Near(recalculated.Normals()[i], Vector3::Up())) << "its triangles face up too";
        // Texture coordinates span the plane once, (0, 0) at its -x, -z corner.
        const Vector3 at = plane.Vertices()[i];
        ASSERT_EQ(plane.Uv().size(), plane.Vertices().size());
        // For the width of 4, x = -2 gives 0 and x = 2 gives 1; likewise z from -10 to 10 over the
        // length of 20 below.
        EXPECT_NEAR(plane.Uv()[i].x, at.x / 4 + 0.5f, 1e-6f);
        EXPECT_NEAR(plane.Uv()[i].y, at.z / 20 + 0.5f, 1e-6f);
    }
}

TEST(MeshShapesTest, SettingsThatMakeNoSensibleMeshAreNamedByKey) {
    struct MoundCase {
        bt::MoundShape shape;
        std::string key;
    };
    // NAN needs a case of its own because comparing it with anything gives false, so a check such
    // as "radius <= 0" would let it through. 100000 rings of 100000 segments make 10 billion
    // vertices, more than a 32-bit int holds, so that limit cannot rest on an int product.
    const MoundCase mounds[] = {
        {{0.0f, 1.0f, 4, 8, 0.0f, 0}, "radius"},
        {{1.0f, -1.0f, 4, 8, 0.0f, 0}, "height"},
        {{1.0f, 1.0f, 0, 8, 0.0f, 0}, "rings"},
        {{1.0f, 1.0f, 4, 2, 0.0f, 0}, "segments"},
        {{1.0f, 1.0f, 4, 8, 1.0f, 0}, "roughness"},
        {{1.0f, 1.0f, 4, 8, -0.1f, 0}, "roughness"},
        {{1.0f, 1.0f, 100000, 100000, 0.0f, 0}, "rings, segments"},
        {{NAN, 1.0f, 4, 8, 0.0f, 0}, "radius"},
    };
    for (const MoundCase& c : mounds) {
        const std::string problem = bt::CheckShape(c.shape);
        // The colon is part of the comparison, so "rings" does not match a message that starts
        // with "rings, segments:".
        EXPECT_EQ(problem.substr(0, c.key.size() + 1), c.key + ":") << problem;
    }
    // The smallest mound accepted: one ring of three segments, where 0 rings and 2 segments were
    // refused above.
    EXPECT_EQ(bt::CheckShape(bt::MoundShape{1.0f, 1.0f, 1, 3, 0.5f, 0}), "");

    struct PlaneCase {
        bt::PlaneShape shape;
        std::string key;
    };
    const PlaneCase planes[] = {
        {{{0, 1}, {1, 1}}, "size"},
        {{{1, 1}, {1}}, "cells"},
        {{{1, 1}, {0, 3}}, "cells"},
        {{{1, 1}, {5000, 5000}}, "cells"},
    };
    for (const PlaneCase& c : planes) {
        const std::string problem = bt::CheckShape(c.shape);
        EXPECT_EQ(problem.substr(0, c.key.size() + 1), c.key + ":") << problem;
    }
    EXPECT_EQ(bt::CheckShape(bt::PlaneShape{}), "");

    struct CrackCase {
        bt::CrackShape shape;
        std::string key;
    };
    // The case of 700 nodes and 2 zigs is refused though its mesh has only 699 * 3 + 1 = 2098
    // rows, or 6294 vertices. Each node also brings a blend shape with a delta for each vertex,
    // about 4.4 million in all, so the data grows with the square of the node count.
    const CrackCase cracks[] = {
        {{0.0f, 4, 2, 0.3f, 0.1f, 0.5f, 0}, "length"},
        {{2.0f, 1, 2, 0.3f, 0.1f, 0.5f, 0}, "nodes"},
        {{2.0f, 4, -1, 0.3f, 0.1f, 0.5f, 0}, "zigs"},
        {{2.0f, 4, 2, NAN, 0.1f, 0.5f, 0}, "width"},
        {{2.0f, 4, 2, 0.3f, -0.1f, 0.5f, 0}, "wander"},
        {{2.0f, 4, 2, 0.3f, 0.1f, 1.0f, 0}, "narrow"},
        {{2.0f, 2000, 2000, 0.3f, 0.1f, 0.5f, 0}, "nodes, zigs"},
        {{2.0f, 700, 2, 0.3f, 0.1f, 0.5f, 0}, "nodes, zigs"},
    };
    for (const CrackCase& c : cracks) {
        const std::string problem = bt::CheckShape(c.shape);
        EXPECT_EQ(problem.substr(0, c.key.size() + 1), c.key + ":") << problem;
    }
    EXPECT_EQ(bt::CheckShape(bt::CrackShape{}), "");
}

// The opening of a crack mesh's row: its right edge less its left edge.
float CrackRowWidth(const bt::Mesh& mesh, int row) {
    // A row is three vertices in the order left edge, centre, right edge, so row r starts at index
    // 3 * r.
    return mesh.Vertices()[static_cast<size_t>(row) * 3 + 2].x - mesh.Vertices()[static_cast<size_t>(row) * 3].x;
}

// Applies blend shapes as a renderer would: weight 100 adds a shape's full deltas, 50 half of
// them. Deltas are added to the unmorphed vertices, so the order of shapes does not matter. There
// must be no more weights than the mesh has shapes.
bt::Mesh CrackMorphed(const bt::Mesh& mesh, const std::vector<float>& weights) {
    std::vector<Vector3> vertices = mesh.Vertices();
    for (size_t s = 0; s < weights.size(); ++s)
        for (size_t v = 0; v < vertices.size(); ++v)
            vertices[v] += mesh.BlendShapes()[s].deltaVertices[v] * (weights[s] / 100.0f);
    bt::Mesh morphed = mesh;
    morphed.SetVertices(vertices);
    return morphed;
}

TEST(MeshShapesTest, ACrackOpensAlongItsLengthAndEachNodesShapeShutsItsRowsOntoTheCentre) {
    const bt::CrackShape shape{2.0f, 4, 2, 0.4f, 0.1f, 0.5f, 7};
    const bt::Mesh crack = bt::MakeMesh(shape);
    // 4 nodes leave 3 gaps. Each gap takes a node row and 2 zig rows, and the last node adds one
    // more: 10 rows, 30 vertices.
    const int rows = 3 * 3 + 1;
    ASSERT_EQ(crack.VertexCount(), rows * 3);
    ASSERT_EQ(crack.BlendShapeCount(), 4);
    EXPECT_EQ(crack.BlendShapes()[3].name, "Node3");
    for (int row = 0; row < rows; ++row) {
        const Vector3 centre = crack.Vertices()[static_cast<size_t>(row) * 3 + 1];
        EXPECT_NEAR(centre.z, 2.0f * static_cast<float>(row) / (rows - 1), 1e-5f);
        // Nodes sit on every third row, at 0, 3, 6 and 9; the zig rows between them may wander by
        // up to 0.1.
        if (row % 3 == 0) {
            EXPECT_EQ(centre.x, 0.0f) << "node rows stay on the axis, where the corners are";
        }
        EXPECT_LE(std::abs(centre.x), 0.1f);
        // A width of 0.4 with narrow at 0.5 leaves at least 0.2.
        EXPECT_GE(CrackRowWidth(crack, row), 0.2f - 1e-6f) << "narrower by at most half";
        EXPECT_LE(CrackRowWidth(crack, row), 0.4f + 1e-6f);
    }
    for (int i = 0; i < crack.VertexCount(); ++i) EXPECT_EQ(crack.Normals()[i], Vector3::Up());
    bt::Mesh recalculated = crack;
    recalculated.RecalculateNormals();
    EXPECT_TRUE(bt::Near(recalculated.Normals()[1], Vector3::Up())) << "its triangles face up";

    // Shut node 1 alone: its row closes, the rows beside it close in part, the others stay.
    const bt::Mesh oneShut = CrackMorphed(crack, {0, 100, 0, 0});
    EXPECT_NEAR(CrackRowWidth(oneShut, 3), 0.0f, 1e-6f);
    // Row 2 lies two thirds of the way from node 0 at row 0 to node 1 at row 3, so node 1's shape
    // closes two thirds of it and a third stays open.
    EXPECT_NEAR(CrackRowWidth(oneShut, 2), CrackRowWidth(crack, 2) / 3, 1e-5f);
    EXPECT_EQ(CrackRowWidth(oneShut, 6), CrackRowWidth(crack, 6));
    EXPECT_EQ(CrackRowWidth(oneShut, 0), CrackRowWidth(crack, 0));
    const bt::Mesh allShut = CrackMorphed(crack, {100, 100, 100, 100});
    // The shares of the two nodes around a row add up to the whole, for row 2 one third and two
    // thirds, so all shapes together shut each row completely.
    for (int row = 0; row < rows; ++row) EXPECT_NEAR(CrackRowWidth(allShut, row), 0.0f, 1e-5f) << row;

    bt::CrackShape wider = shape;
    wider.width = 0.8f;
    const bt::Mesh edge = bt::MakeMesh(wider);
    // Compared exactly, not within a tolerance: the width may move the edges but must not change
    // the centre line drawn from the seed.
    for (int row = 0; row < rows; ++row)
        EXPECT_EQ(edge.Vertices()[static_cast<size_t>(row) * 3 + 1], crack.Vertices()[static_cast<size_t>(row) * 3 + 1])
            << "one seed, one centre line";
}

}  // namespace
