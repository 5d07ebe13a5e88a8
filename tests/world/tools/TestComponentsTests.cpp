// The analytics start-up, the picture breaker, the mesh editor and the line drawers.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>
#include <vector>

#include "platform/analytics/Analytics.h"
#include "platform/camera/Camera.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/core/Transform.h"
#include "platform/geometry/MeshFilter.h"
#include "platform/physics2d/PolygonCollider2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/settings/MemorySettingsStore.h"
#include "tests/world/tools/ToolsTestWorld.h"
#include "world/tools/AnalyticsStartup.h"
#include "world/tools/CircleRenderer.h"
#include "world/tools/MeshEditorPoint.h"
#include "world/tools/ModelMeshEditor.h"
#include "world/tools/SineWave.h"
#include "world/tools/Split.h"

namespace TestComponentsTests {

class ToolComponentsTest : public ToolsTestWorld {};

TEST_F(ToolComponentsTest, OnlyTheFirstStartOnADeviceIsTaggedAsANewUser) {
    // Nothing is stored yet, so this start sends the tag and leaves 1 under the key. The second
    // start finds that 1 and adds only its own initialise event, which makes three events in all.
    world.CreateObject("First").AddComponent<AnalyticsStartup>();
    RunFrames(1);
    EXPECT_EQ(world.Settings().GetInt("FirstInitGAPrefKey"), 1);
    world.CreateObject("Second").AddComponent<AnalyticsStartup>();  // the next start, same stored settings
    RunFrames(1);
    EXPECT_EQ(bt::Analytics::Events(), (std::vector<bt::AnalyticsEvent>{{"initialise", ""},
                                                                         {"customDimension01", "new_user_tag"},
                                                                         {"initialise", ""}}));
}

// The tools scene's picture, broken at its centre.
class SplitTest : public ToolsTestWorld {
protected:
    Split& MakeSplit(const std::string& sprite) {
        Split& split = world.CreateObject("Picture").AddComponent<Split>();
        // The fields are filled in before the first frame, so the component already has its
        // picture and scale when that frame starts it.
        split.sprite = sprite;
        split.pixelsPerUnit = 50.0f;
        RunFrames(1);
        return split;
    }
    static int OpaquePixels(const bt::PixelImage& image) {
        int count = 0;
        for (int row = 0; row < image.Height(); ++row)
            for (int x = 0; x < image.Width(); ++x) count += image.At(x, row).a > 0;
        return count;
    }
};

TEST_F(SplitTest, BreakingMakesPiecesOfMoreThanTwentyPixelsThatFallAndBreakAgain) {
    Split& split = MakeSplit("Pictures/Tools/Tile");
    ASSERT_TRUE(split.Readable());
    // Counted before the break, as the total that the pieces are measured against below.
    const int before = OpaquePixels(split.Pixels());
    bt::GameObject* sprites = split.Break(split.Pixels().Width() / 2, split.Pixels().Height() / 2);
    ASSERT_NE(sprites, nullptr);
    EXPECT_EQ(sprites->Name(), "sprites");
    const int pieces = sprites->GetTransform().ChildCount();
    EXPECT_GE(pieces, 2);
    int kept = 0;
    for (int i = 0; i < pieces; ++i) {
        bt::GameObject& piece = sprites->GetTransform().Child(i).Owner();
        const Split* own = piece.GetComponent<Split>();
        ASSERT_NE(own, nullptr);
        const int pixels = OpaquePixels(own->Pixels());
        EXPECT_GT(pixels, 20) << piece.Name();
        kept += pixels;
        const bt::PolygonCollider2D* shape = piece.GetComponent<bt::PolygonCollider2D>();
        ASSERT_NE(shape, nullptr);
        EXPECT_FLOAT_EQ(shape->bounciness, 0.3f);
        EXPECT_FLOAT_EQ(shape->friction, 0.6f);
        // Fewer than three points would not enclose an area, and the piece would have no shape to
        // collide with.
        EXPECT_GE(shape->points.size(), 3u);
        EXPECT_NE(piece.GetComponent<bt::Rigidbody2D>(), nullptr);
        EXPECT_TRUE(own->Readable()) << "a piece can be broken again";
    }
    // The rays take thin lines of pixels, and crumbs of 20 pixels or fewer go with them.
    EXPECT_LT(kept, before);
    // The bounds allow a loss of less than a tenth: of 1000 opaque pixels, between 901 and 999
    // must survive in the pieces together.
    EXPECT_GT(kept, before * 9 / 10);
    // Taken before any further frame runs, so the height after ten frames can only be compared
    // with where the piece began.
    const float startY = sprites->GetTransform().Child(0).Position().y;
    RunFrames(10);
    EXPECT_LT(sprites->GetTransform().Child(0).Position().y, startY) << "pieces fall";
    EXPECT_EQ(world.Find("Picture"), nullptr) << "the whole picture is gone";
}

TEST_F(SplitTest, APictureThatCannotBeReadIsSaidOnceAndNothingBreaks) {
    // An SVG the build has no PNG for, as in another assets folder.
    const std::string root = FreshTempPath("assets");
    std::filesystem::create_directories(root + "/Pictures");
    std::ofstream(root + "/Pictures/Lost.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"/>)";
    bt::AssetDatabase elsewhere(root, FreshTempPath("pictures"));
    // The other database has to be current before MakeSplit, because the picture is looked up in
    // the frame run there.
    bt::AssetDatabase::SetCurrent(&elsewhere);
    Split& split = MakeSplit("Pictures/Lost");
    EXPECT_FALSE(split.Readable());
    // Asking an unreadable picture to break gives null and logs nothing more: the error count is
    // still 1 after this call and after two further frames.
    EXPECT_EQ(split.Break(1, 1), nullptr);
    ASSERT_EQ(log.Count(bt::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("图片不可读！请勾选图片属性中的Read/Write Enabled选项."));
    EXPECT_TRUE(log.Contains("Split on Picture")) << log.Lines().back().text;
    RunFrames(2);
    EXPECT_EQ(log.Count(bt::LogLevel::Error), 1);
}

TEST_F(SplitTest, ANonPositiveScaleIsSaidOnceAndNothingShows) {
    Split& split = world.CreateObject("Picture").AddComponent<Split>();
    split.sprite = "Pictures/Tools/Tile";
    // Zero is the edge of the rule, the largest value that is still refused. Two frames run so
    // that a message repeated per frame would show as a count of 2.
    split.pixelsPerUnit = 0.0f;
    RunFrames(2);
    EXPECT_FALSE(split.Readable());
    ASSERT_EQ(log.Count(bt::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("pixelsPerUnit must be above 0"));
}

class ModelMeshEditorTest : public ToolsTestWorld {
protected:
    // Two triangles of a quad, each with vertices of its own: four positions, six vertices.
    ModelMeshEditor& MakeEditor() {
        bt::GameObject& model = world.CreateObject("Model");
        // The model stands away from the origin so that local and world positions differ. A handle
        // that mixed them up would be 10 off in x and fail the key checks.
        model.GetTransform().SetPosition({10, 0, 0});
        bt::Mesh mesh;
        // Indices 0 and 3 share one position, and so do 2 and 4. Those pairs are what one handle
        // has to move together.
        const std::vector<bt::Vector3> vertices{{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0, 0, 0}, {1, 1, 0}, {1, 0, 0}};
        const std::vector<int> triangles{0, 1, 2, 3, 4, 5};
        mesh.SetVertices(vertices);
        mesh.SetTriangles(triangles);
        mesh.RecalculateNormals();
        auto& filter = model.AddComponent<bt::MeshFilter>();
        // The filter holds a const mesh, so the editor cannot change these vertices in place
        // through it. Tests therefore read the result back through Shown.
        filter.mesh = std::make_shared<const bt::Mesh>(mesh);
        ModelMeshEditor& editor = model.AddComponent<ModelMeshEditor>();
        RunFrames(1);
        return editor;
    }
    const bt::Mesh& Shown(ModelMeshEditor& editor) {
        // Looked up again on each call, so a mesh that has been replaced in the filter since the
        // last frame is the one returned.
        return *editor.GetGameObject().GetComponent<bt::MeshFilter>()->SharedMesh();
    }
    MeshEditorPoint* PointAt(ModelMeshEditor& editor, const std::string& key) {
        for (const auto& handle : editor.Points())
            if (MeshEditorPoint* point = handle.Get(); point && point->key == key) return point;
        return nullptr;
    }
};

TEST_F(ModelMeshEditorTest, OneHandleStandsForEachDistinctPositionAtThatPlace) {
    ModelMeshEditor& editor = MakeEditor();
    ASSERT_EQ(editor.Points().size(), 4u);
    std::set<std::string> keys;
    for (const auto& handle : editor.Points()) {
        const MeshEditorPoint* point = handle.Get();
        ASSERT_NE(point, nullptr);
        keys.insert(point->key);
        EXPECT_EQ(&point->GetTransform().Parent()->Owner(), &editor.GetGameObject());
        // The key must come from the local position. In world space the corner 1,1,0 lies at
        // 11,1,0 and would give another key.
        EXPECT_EQ(ModelMeshEditor::KeyOf(point->GetTransform().LocalPosition()), point->key);
        EXPECT_EQ(point->GetTransform().LocalScale(), bt::Vector3::One());
    }
    // Four handles and four different keys together prove that no position has two handles and
    // none is left out.
    EXPECT_EQ(keys, (std::set<std::string>{"0,0,0", "0,1,0", "1,1,0", "1,0,0"}));
}

TEST_F(ModelMeshEditorTest, MovingAHandleMovesEveryVertexOfItsKeyAndTheNormalsFollow) {
    ModelMeshEditor& editor = MakeEditor();
    MeshEditorPoint* corner = PointAt(editor, "1,1,0");
    ASSERT_NE(corner, nullptr);
    // Only the handle is moved here. The frame that follows has to notice the change and write it
    // to vertices 2 and 4.
    corner->GetTransform().SetLocalPosition({1, 1, -1});
    RunFrames(1);
    const bt::Mesh& mesh = Shown(editor);
    EXPECT_EQ(mesh.Vertices()[2], (bt::Vector3{1, 1, -1}));
    EXPECT_EQ(mesh.Vertices()[4], (bt::Vector3{1, 1, -1}));
    EXPECT_EQ(mesh.Vertices()[0], (bt::Vector3{0, 0, 0})) << "other keys stay";
    // Vertex 0 belongs only to the first triangle and vertex 5 only to the second. With the corner
    // at 1,1,-1 their cross products are (-1,0,-1) and (0,-1,-1), so the normals must differ once
    // they are recalculated.
    EXPECT_NE(mesh.Normals()[0], mesh.Normals()[5]) << "the two triangles no longer lie in one plane";
}

TEST_F(ModelMeshEditorTest, HandlesFollowThePointScaleOnlyPastATenth) {
    ModelMeshEditor& editor = MakeEditor();
    const bt::Transform& handle = editor.Points().front().Get()->GetTransform();
    // This is 0.05 away from the scale in use, within the tenth that is ignored. The later 0.5 is
    // half a unit away and is taken over in the next frame.
    editor.pointScale = 1.05f;
    RunFrames(1);
    EXPECT_EQ(handle.LocalScale(), bt::Vector3::One());
    editor.pointScale = 0.5f;
    RunFrames(1);
    EXPECT_EQ(handle.LocalScale(), (bt::Vector3{0.5f, 0.5f, 0.5f}));
}

TEST_F(ModelMeshEditorTest, APressedHandleFollowsThePointerAndDragsItsVertices) {
    bt::GameObject& view = world.CreateObject("Main Camera");
    view.SetTag("MainCamera");
    view.GetTransform().SetPosition({10, 0, -10});
    // The camera and its tag are in place before MakeEditor runs its frame, so the handles find a
    // main camera from their first frame on.
    const bt::Camera& camera = view.AddComponent<bt::Camera>();
    ModelMeshEditor& editor = MakeEditor();
    MeshEditorPoint* corner = PointAt(editor, "1,1,0");
    ASSERT_NE(corner, nullptr);
    // Both ends of the drag are worked out by projection, so the script holds screen positions
    // that do not depend on the size of the screen.
    const bt::Vector3 grab = camera.WorldToScreenPoint(corner->GetTransform().Position());
    // With the model at x = 10, this world point is 1.5, 1.25, 0 in the model's own space, which
    // is what the handle must end up at.
    const bt::Vector3 goal = camera.WorldToScreenPoint({11.5f, 1.25f, 0});
    auto at = [](int frame, const char* kind, float x, float y) {
        return "{\"frame\": " + std::to_string(frame) + ", \"pointer\": \"" + kind + "\", \"x\": " +
               std::to_string(x) + ", \"y\": " + std::to_string(y) + "}\n";
    };
    // Pressed near the handle, not on it; it then follows the pointer itself.
    bt::ScriptedInputSource drag = bt::ScriptedInputSource::Parse(
        at(2, "down", grab.x + 10.0f, grab.y) + at(3, "move", goal.x, goal.y) + "{\"frame\": 4, \"pointer\": \"up\"}\n",
        "drag");
    // MakeEditor has already run one frame, which is why the script begins at frame 2. Five more
    // frames cover the press, the move and the release.
    engine.AddInputSource(drag);
    RunFrames(5);
    const bt::Vector3 local = corner->GetTransform().LocalPosition();
    EXPECT_NEAR(local.x, 1.5f, 0.02f);
    EXPECT_NEAR(local.y, 1.25f, 0.02f);
    EXPECT_NEAR(local.z, 0.0f, 0.02f) << "at the depth it was taken at";
    // Exact equality is right here: the vertices take the handle's own position, whatever small
    // error the projection left in it.
    EXPECT_EQ(Shown(editor).Vertices()[2], local);
    EXPECT_EQ(Shown(editor).Vertices()[4], local);
    RunFrames(2);
    EXPECT_EQ(corner->GetTransform().LocalPosition(), local) << "let go, it stays";
}

TEST_F(ToolComponentsTest, TheCircleSpacesItsPointsEvenlyOnItsRadius) {
    bt::GameObject& object = world.CreateObject("Circle");
    auto& line = object.AddComponent<bt::LineRenderer>();
    // Four points on a full circle are a quarter turn apart and start on the positive x axis. The
    // end does not repeat the start, so the count stays 4 and the line itself has to close the
    // ring.
    object.AddComponent<CircleRenderer>().DrawCircle(4, 2.0f);
    ASSERT_EQ(line.PositionCount(), 4);
    const bt::Vector3 want[] = {{2, 0, 0}, {0, 2, 0}, {-2, 0, 0}, {0, -2, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(line.GetPosition(i).x, want[i].x, 1e-5f) << i;
        EXPECT_NEAR(line.GetPosition(i).y, want[i].y, 1e-5f) << i;
        EXPECT_EQ(line.GetPosition(i).z, 0.0f);
    }
}

TEST_F(ToolComponentsTest, TheSineWaveRunsAcrossItsLimitsAndMovesWithTime) {
    bt::GameObject& object = world.CreateObject("Wave");
    auto& line = object.AddComponent<bt::LineRenderer>();
    SineWave& wave = object.AddComponent<SineWave>();
    wave.points = 5;
    wave.amplitude = 2.0f;
    // Both limits are drawn, so five points leave four gaps of 2 / 4 = 0.5: -1, -0.5, 0, 0.5 and
    // 1.
    wave.xLimits = {-1.0f, 1.0f};
    wave.Draw(0.5f);
    ASSERT_EQ(line.PositionCount(), 5);
    for (int i = 0; i < 5; ++i) {
        const float x = -1.0f + 0.5f * static_cast<float>(i);
        EXPECT_NEAR(line.GetPosition(i).x, x, 1e-6f);
        // Time is added to the angle, and one unit of x is one full wave. At x = -1 this gives 2 *
        // sin(0.5), about 0.96, and at x = -0.5 half a wave later it gives about -0.96.
        EXPECT_NEAR(line.GetPosition(i).y, 2.0f * std::sin(0.5f + x * 2.0f * std::numbers::pi_v<float>), 1e-5f);
    }
}

}  // namespace TestComponentsTests
