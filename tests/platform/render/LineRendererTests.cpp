// Line renderers: the ribbon's shape (points, widths, loop, facing), where its points live, when it
// is rebuilt, what a bad index does, and how a frame draws it.
#include "platform/render/LineRenderer.h"

#include <cmath>
#include <string>
#include <vector>

#include "platform/PlatformTypes.h"
#include "platform/assets/AssetDatabase.h"
#include "tests/platform/math/MathTestSupport.h"
#include "tests/platform/render/RenderTestWorld.h"

namespace {

using bt::Vector3;

// Adds line helpers to the render fixture. The ribbon is a mesh held by the line itself, with two
// vertices for each point, and it depends on the view it is asked for.
class LineRendererTest : public RenderTest {
protected:
    bt::LineRenderer& MakeLine(std::vector<Vector3> points, bool loop = false) {
        auto& line = world.CreateObject("Circle").AddComponent<bt::LineRenderer>();
        line.SetPositions(points);
        line.loop = loop;
        return line;
    }
    // The ribbon as the test camera sees it.
    const bt::Mesh& Ribbon(bt::LineRenderer& line) {
        return line.Ribbon({CameraPosition, camera->GetTransform().Forward(), false});
    }
    // The vertices of point i sit side by side at 2i and 2i + 1, one on each edge of the ribbon,
    // so the distance between them is the width there.
    static float WidthAt(const bt::Mesh& ribbon, int point) {
        const auto i = static_cast<size_t>(point) * 2;
        return Vector3::Distance(ribbon.Vertices()[i], ribbon.Vertices()[i + 1]);
    }
};

// The expected mesh size for a number of points: n points in an open line give 2n vertices and 2(n
// - 1) triangles once there are at least two. Fewer than two points give an empty mesh, looped or
// not.
struct ShapeCase {
    const char* name;
    int points;
    bool loop;
    int vertices;
    int triangles;
};

class RibbonShapeTest : public LineRendererTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(RibbonShapeTest, TwoVerticesAPointAndTwoTrianglesASegment) {
    const ShapeCase& c = GetParam();
    std::vector<Vector3> points;
    // The points zigzag between z 0 and 1, so the facing check below also covers bends in the
    // line.
    for (int i = 0; i < c.points; ++i) points.push_back({static_cast<float>(i), 0, static_cast<float>(i % 2)});
    bt::LineRenderer& line = MakeLine(points, c.loop);
    const bt::Mesh& ribbon = Ribbon(line);
    EXPECT_EQ(ribbon.VertexCount(), c.vertices);
    EXPECT_EQ(ribbon.TriangleCount(), c.triangles);
    // Every face turned to the camera, so culling of back faces never hides it.
    const std::vector<int>& t = ribbon.Triangles();
    const std::vector<Vector3>& v = ribbon.Vertices();
    // Adding to the index, rather than subtracting from the size, matters for the empty ribbons:
    // an unsigned size of 0 minus 2 would wrap to a huge number and the loop would read past the
    // end.
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        const Vector3 a = v[static_cast<size_t>(t[i])], b = v[static_cast<size_t>(t[i + 1])],
                      c3 = v[static_cast<size_t>(t[i + 2])];
        // The cross product is the normal given by the winding. A positive dot product with the
        // direction to the camera means that the triangle's front faces it.
        EXPECT_GT(Vector3::Dot(Vector3::Cross(b - a, c3 - a), CameraPosition - a), 0.0f) << "triangle " << i / 3;
    }
}

// Looping five points adds a sixth pair of vertices and a fifth segment: 6 * 2 = 12 vertices and 5
// * 2 = 10 triangles. Two points gain nothing from a loop, as the closing segment would lie on top
// of the first.
INSTANTIATE_TEST_SUITE_P(Lines, RibbonShapeTest,
                         ::testing::Values(ShapeCase{"NoPoints", 0, false, 0, 0},
                                           ShapeCase{"OnePoint", 1, false, 0, 0},
                                           ShapeCase{"OnePointLooped", 1, true, 0, 0},
                                           ShapeCase{"OneSegment", 2, false, 4, 2},
                                           ShapeCase{"FivePoints", 5, false, 10, 8},
                                           // The closing segment returns to a copy of the first point.
                                           ShapeCase{"FivePointsLooped", 5, true, 12, 10},
                                           ShapeCase{"TwoPointsLooped", 2, true, 4, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LineRendererTest, TheWidthRunsFromStartToEndByLengthAcrossTheLine) {
    // Uneven steps along x: the middle point is a quarter of the way along.
    bt::LineRenderer& line = MakeLine({{0, 0, 0}, {1, 0, 0}, {4, 0, 0}});
    line.startWidth = 1.0f;
    line.endWidth = 3.0f;
    const bt::Mesh& ribbon = Ribbon(line);
    EXPECT_NEAR(WidthAt(ribbon, 0), 1.0f, 1e-5f);
    // The middle point is 1 of 4 units along, so its width is 1 + (3 - 1) * 0.25 = 1.5.
    // Interpolating by point index would give 2 instead.
    EXPECT_NEAR(WidthAt(ribbon, 1), 1.5f, 1e-5f);
    EXPECT_NEAR(WidthAt(ribbon, 2), 3.0f, 1e-5f);
    for (int i = 0; i < 3; ++i) {
        const Vector3 across = ribbon.Vertices()[static_cast<size_t>(i) * 2 + 1] - ribbon.Vertices()[static_cast<size_t>(i) * 2];
        EXPECT_NEAR(across.x, 0.0f, 1e-5f) << "across the line, not along it";
        const Vector3 middle = (ribbon.Vertices()[static_cast<size_t>(i) * 2] + ribbon.Vertices()[static_cast<size_t>(i) * 2 + 1]) * 0.5f;
        EXPECT_TRUE(bt::Near(middle, line.GetPosition(i))) << "centred on its point";
    }
}

TEST_F(LineRendererTest, PointsAreLocalUnlessTheLineUsesWorldSpace) {
    bt::LineRenderer& line = MakeLine({{0, 0, 0}, {1, 0, 0}});
    line.GetTransform().SetPosition({3, 0, 2});
    line.GetTransform().SetEulerAngles({0, 90, 0});
    const Vector3 local = Ribbon(line).GetBounds().center;
    // The local centre (0.5, 0, 0) turns to (0, 0, -0.5), and adding the position (3, 0, 2) gives
    // (3, 0, 1.5).
    EXPECT_TRUE(bt::Near(local, Vector3{3, 0, 1.5f})) << "turned a quarter about y, +x points along -z";

    // Switching the flag does not convert the stored points. The same numbers are now read as
    // world positions, so the centre goes back to 0.5 along x and the transform has no effect.
    line.useWorldSpace = true;
    EXPECT_TRUE(bt::Near(Ribbon(line).GetBounds().center, Vector3{0.5f, 0, 0}));
}

TEST_F(LineRendererTest, TheRibbonFollowsEveryChangeOfPointsTransformWidthAndLoop) {
    bt::LineRenderer& line = MakeLine({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}});
    const bt::Mesh& ribbon = Ribbon(line);
    // The unary plus turns each lambda into a plain function pointer. Lambdas have distinct types,
    // and the list needs a single one.
    const auto changes = {
        +[](bt::LineRenderer& l) { l.SetPosition(1, {2, 0, 0}); },
        +[](bt::LineRenderer& l) { l.GetTransform().SetPosition({0, 0, 1}); },
        +[](bt::LineRenderer& l) { l.endWidth = 0.5f; },
        +[](bt::LineRenderer& l) { l.loop = true; },
    };
    for (auto change : changes) {
        // A copy is needed: the ribbon is rebuilt in place, so a reference would show the new
        // vertices and the comparison would fail. The changes add up, and each is compared with
        // the state left by the one before.
        const std::vector<Vector3> before = ribbon.Vertices();
        change(line);
        EXPECT_NE(Ribbon(line).Vertices(), before);
        EXPECT_EQ(&Ribbon(line), &ribbon) << "rebuilt in place";
    }
}

TEST_F(LineRendererTest, TheRibbonTurnsToThePerspectiveCamerasPlaceOrAgainstAnOrthographicOnesView) {
    bt::LineRenderer& line = MakeLine({{0, 0, 0}, {1, 0, 0}});
    // Seen from the side along -z, a line along x stands up across y...
    const bt::LineView side{{0.5f, 0, -50}, Vector3::Down(), false};
    const bt::Mesh& fromSide = line.Ribbon(side);
    // This has to be checked before the ribbon is requested for the next view, because both
    // references lead to the same mesh. The 0.1 is the line's default width.
    EXPECT_NEAR(fromSide.Vertices()[1].y - fromSide.Vertices()[0].y, 0.1f, 1e-4f);
    // ...while an orthographic camera looking down from there sees it lie flat, across z.
    const bt::Mesh& fromAbove = line.Ribbon({side.position, Vector3::Down(), true});
    EXPECT_NEAR(fromAbove.Vertices()[0].y, fromAbove.Vertices()[1].y, 1e-6f);
    EXPECT_NEAR(std::abs(fromAbove.Vertices()[1].z - fromAbove.Vertices()[0].z), 0.1f, 1e-4f);
}

TEST_F(LineRendererTest, AnIndexOutsideTheLineIsLoggedWithThePathAndChangesNothing) {
    bt::GameObject& parent = world.CreateObject("Tools");
    auto& line = world.CreateObject("Circle", &parent.GetTransform()).AddComponent<bt::LineRenderer>();
    // Growing the count fills the new places with the origin, so point 2 can be read without
    // having been set.
    line.SetPositionCount(3);
    line.SetPosition(1, {1, 2, 3});
    EXPECT_EQ(line.PositionCount(), 3);
    EXPECT_EQ(line.GetPosition(2), Vector3::Zero()) << "new points start at the origin";

    // Four calls use a bad value: two writes, one read and one count. Each logs one warning, which
    // makes the total of four below. The read still returns the origin, and the refused count
    // leaves all three points in place.
    line.SetPosition(3, {9, 9, 9});
    line.SetPosition(-1, {9, 9, 9});
    EXPECT_EQ(line.GetPosition(7), Vector3::Zero());
    line.SetPositionCount(-2);
    EXPECT_EQ(log.Count(bt::LogLevel::Warning), 4);
    EXPECT_TRUE(log.Contains("LineRenderer on Tools/Circle: position 3 is outside the line's 3 points and is ignored"));
    EXPECT_TRUE(log.Contains("position 7 is outside the line's 3 points and reads as the origin"));
    EXPECT_TRUE(log.Contains("positionCount -2 is outside 0 to"));
    EXPECT_EQ(line.PositionCount(), 3);
    EXPECT_EQ(line.GetPosition(1), (Vector3{1, 2, 3}));

    line.SetPositionCount(1);
    EXPECT_EQ(line.PositionCount(), 1) << "a smaller count drops the last points";
}

TEST_F(LineRendererTest, AFrameDrawsTheRibbonInTheLinesColourSeeThroughWhenItsAlphaIsBelowOne) {
    bt::LineRenderer& line = MakeLine({{-1, 0, 0}, {1, 0, 0}});
    line.color = bt::Color::Red();
    const bt::RenderFrame& drawn = Collect();
    ASSERT_EQ(drawn.batches.size(), 1u);
    EXPECT_FALSE(drawn.batches[0].blended);
    EXPECT_EQ(drawn.batches[0].look, bt::DrawLook::Lit);
    EXPECT_EQ(drawn.instances[0].color, bt::Color::Red());
    // Since the points are already turned into world positions when the ribbon is built, a model
    // matrix other than identity would apply the transform twice.
    EXPECT_EQ(drawn.instances[0].model, bt::Matrix4x4::Identity()) << "the ribbon is built in world space";

    line.color.a = 0.5f;
    ASSERT_EQ(Collect().batches.size(), 1u);
    EXPECT_TRUE(frame.batches[0].blended);

    // Moving the points, not the object, takes the line out of view, so culling has to use the
    // bounds of the rebuilt ribbon.
    line.SetPositions(std::vector<Vector3>{{40, 0, 0}, {41, 0, 0}});
    EXPECT_TRUE(Collect().batches.empty()) << "culled like everything else";
    line.SetPositionCount(1);
    EXPECT_TRUE(Collect().batches.empty()) << "a single point shows nothing";
}

TEST_F(LineRendererTest, ATemplateGivesThePointsAndTheLook) {
    // The types are registered before the template is instantiated, so that its components can be
    // created from their type names.
    RegisterPlatformTypes();
    bt::AssetDatabase fx{BLACKTOP_SOURCE_DIR "/tests/fixtures/fx"};
    bt::GameObject* effects = fx.Instantiate("Prefabs/Effects");
    ASSERT_NE(effects, nullptr);
    ASSERT_TRUE(fx.Errors().empty()) << fx.Errors().front().ToString();
    auto& line = *effects->GetTransform().Find("Outline")->Owner().GetComponent<bt::LineRenderer>();
    EXPECT_EQ(line.PositionCount(), 3);
    EXPECT_EQ(line.GetPosition(2), (Vector3{1, 0, 1}));
    EXPECT_TRUE(line.loop);
    EXPECT_TRUE(line.useWorldSpace);
    EXPECT_FLOAT_EQ(line.endWidth, 0.4f);
    // Three points in a loop need a repeated first pair to close: (3 + 1) * 2 = 8 vertices.
    EXPECT_EQ(Ribbon(line).VertexCount(), 8);
}

}  // namespace
