// The generated shapes of mesh files: their layout, facing, determinism and the checks of settings.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/geometry/MeshShapes.h"
#include "tests/platform/math/MathTestSupport.h"

namespace {

using bt::Vector3;

float Horizontal(const Vector3& v) {
    return std::sqrt(v.x * v.x + v.z * v.z);
}

TEST(MeshShapesTest, AMoundRisesFromItsRimOnTheGroundToItsTopAndFacesOut) {
    const bt::Mesh mound = bt::MakeMesh(bt::MoundShape{2.5f, 1.6f, 14, 36, 0.0f, 0});
    ASSERT_EQ(mound.VertexCount(), 14 * 36 + 1);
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
    bool uneven = false;
    for (int j = 0; j < 12; ++j) {
        const float r = Horizontal(once.Vertices()[j]);
        EXPECT_FLOAT_EQ(once.Vertices()[j].y, 0.0f);
        EXPECT_GE(r, 2.0f * 0.7f - 1e-5f);
        EXPECT_LE(r, 2.0f * 1.3f + 1e-5f);
        uneven = uneven || std::abs(r - 2.0f) > 0.01f;
    }
    EXPECT_TRUE(uneven);
}

TEST(MeshShapesTest, APlaneIsAnUpwardGridOfItsCellsCentredOnTheOrigin) {
    const bt::Mesh plane = bt::MakeMesh(bt::PlaneShape{{4, 20}, {4, 10}});
    EXPECT_EQ(plane.VertexCount(), 5 * 11);
    EXPECT_EQ(plane.TriangleCount(), 4 * 10 * 2);
    EXPECT_TRUE(bt::Near(plane.GetBounds().Min(), Vector3{-2, 0, -10}));
    EXPECT_TRUE(bt::Near(plane.GetBounds().Max(), Vector3{2, 0, 10}));
    bt::Mesh recalculated = plane;
    recalculated.RecalculateNormals();
    for (int i = 0; i < plane.VertexCount(); ++i) {
        EXPECT_EQ(plane.Normals()[i], Vector3::Up());
        EXPECT_TRUE(bt::Near(recalculated.Normals()[i], Vector3::Up())) << "its triangles face up too";
        // Texture coordinates span the plane once, (0, 0) at its -x, -z corner.
        const Vector3 at = plane.Vertices()[i];
        ASSERT_EQ(plane.Uv().size(), plane.Vertices().size());
        EXPECT_NEAR(plane.Uv()[i].x, at.x / 4 + 0.5f, 1e-6f);
        EXPECT_NEAR(plane.Uv()[i].y, at.z / 20 + 0.5f, 1e-6f);
    }
}

TEST(MeshShapesTest, SettingsThatMakeNoSensibleMeshAreNamedByKey) {
    struct MoundCase {
        bt::MoundShape shape;
        std::string key;
    };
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
        EXPECT_EQ(problem.substr(0, c.key.size() + 1), c.key + ":") << problem;
    }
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
}

}  // namespace
