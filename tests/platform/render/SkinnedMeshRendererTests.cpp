// Skinned mesh renderers: blend shape weights morph the shared mesh, the morph is drawn and culled
// as it stands, and the shapes come from mesh files that are checked.
#include "platform/render/SkinnedMeshRenderer.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/PlatformTypes.h"
#include "platform/assets/AssetDatabase.h"
#include "tests/platform/math/MathTestSupport.h"
#include "tests/platform/render/RenderTestWorld.h"

namespace {

using bt::Vector3;

// A unit square on the ground: `Sink` lowers its -x edge by 2 (with normal offsets that tip it
// towards +x), `Slide` carries vertex 0 four units along +z and vertex 3 one along +x.
std::shared_ptr<const bt::Mesh> Square() {
    // Vertices 0 and 1 form the -x edge, 2 and 3 the +x edge, and the winding makes the normals
    // point up. Each offset list has one entry per vertex, in the same order. `Sink` brings normal
    // offsets and `Slide` brings none, which is what the test of blended against recalculated
    // normals depends on.
    auto mesh = std::make_shared<bt::Mesh>();
    mesh->SetVertices(std::vector<Vector3>{{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}});
    mesh->SetTriangles(std::vector<int>{0, 1, 2, 0, 2, 3});
    mesh->RecalculateNormals();
    mesh->AddBlendShape({"Sink", {{0, -2, 0}, {0, -2, 0}, {0, 0, 0}, {0, 0, 0}}, std::vector<Vector3>(4, {1, 0, 0})});
    mesh->AddBlendShape({"Slide", {{0, 0, 4}, {0, 0, 0}, {0, 0, 0}, {1, 0, 0}}, {}});
    return mesh;
}

class SkinnedMeshRendererTest : public RenderTest {
protected:
    // Each call builds a Square of its own, so two renderers made here never share a mesh and
    // their unmorphed squares would not batch together.
    bt::SkinnedMeshRenderer& MakeRenderer(Vector3 position = Vector3::Zero()) {
        bt::GameObject& object = world.CreateObject("Crack");
        object.GetTransform().SetPosition(position);
        auto& renderer = object.AddComponent<bt::SkinnedMeshRenderer>();
        renderer.sharedMesh = Square();
        return renderer;
    }
};

// Weights are percentages: 100 adds a shape's whole offset. Vertex 0 is moved by both shapes and
// vertex 3 by `Slide` alone, so the two expected positions tell the shapes apart.
struct WeightsCase {
    const char* name;
    float sink;
    float slide;
    Vector3 vertex0;
    Vector3 vertex3;
};

class BlendWeightsTest : public SkinnedMeshRendererTest, public ::testing::WithParamInterface<WeightsCase> {};

TEST_P(BlendWeightsTest, EachShapeMovesTheVerticesByItsShareOfItsOffsets) {
    const WeightsCase& c = GetParam();
    bt::SkinnedMeshRenderer& renderer = MakeRenderer();
    renderer.SetBlendShapeWeight(0, c.sink);
    renderer.SetBlendShapeWeight(1, c.slide);
    // Offsets are scaled and summed. For TwoAtOnce, vertex 0 gets half of {0, -2, 0} plus all of
    // {0, 0, 4}, giving {0, -1, 4}, and vertex 3 goes from {1, 0, 0} to {2, 0, 0}.
    const bt::Mesh* drawn = renderer.DrawnMesh();
    ASSERT_NE(drawn, nullptr);
    EXPECT_TRUE(bt::Near(drawn->Vertices()[0], c.vertex0));
    EXPECT_TRUE(bt::Near(drawn->Vertices()[3], c.vertex3));
    EXPECT_TRUE(bt::Near(drawn->Vertices()[2], Vector3{1, 0, 1})) << "no shape moves vertex 2";
    EXPECT_EQ(drawn->Triangles(), renderer.sharedMesh->Triangles());
    EXPECT_EQ(renderer.sharedMesh->Vertices()[0], Vector3::Zero()) << "the shared mesh is left as it is";
}

// The last case is held to 100 and 0, so it expects the same positions as AllOfOne. The names
// become part of the test names, where GoogleTest takes no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Weights, BlendWeightsTest,
    ::testing::Values(WeightsCase{"None", 0, 0, {0, 0, 0}, {1, 0, 0}},
                      WeightsCase{"HalfOfOne", 50, 0, {0, -1, 0}, {1, 0, 0}},
                      WeightsCase{"AllOfOne", 100, 0, {0, -2, 0}, {1, 0, 0}},
                      WeightsCase{"TwoAtOnce", 50, 100, {0, -1, 4}, {2, 0, 0}},
                      WeightsCase{"PastTheEndsHeldAtThem", 250, -30, {0, -2, 0}, {1, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkinnedMeshRendererTest, WeightsReadBackHeldToTheirRangeAndTheSharedMeshIsDrawnWhileAllAreZero) {
    bt::SkinnedMeshRenderer& renderer = MakeRenderer();
    EXPECT_EQ(renderer.BlendShapeCount(), 2);
    // Pointers are compared, not contents: with no weight set the renderer hands out the shared
    // mesh itself, which lets it batch like any other mesh.
    EXPECT_EQ(renderer.DrawnMesh(), renderer.sharedMesh.get());
    renderer.SetBlendShapeWeight(1, 130);
    EXPECT_EQ(renderer.GetBlendShapeWeight(1), 100.0f);
    EXPECT_NE(renderer.DrawnMesh(), renderer.sharedMesh.get());
    renderer.SetBlendShapeWeight(1, 0);
    EXPECT_EQ(renderer.DrawnMesh(), renderer.sharedMesh.get()) << "back to the shared mesh";
    EXPECT_EQ(renderer.GetBlendShapeWeight(0), 0.0f);
}

TEST_F(SkinnedMeshRendererTest, ABlendShapeTheMeshLacksIsLoggedWithThePathAndChangesNothing) {
    bt::SkinnedMeshRenderer& renderer = MakeRenderer();
    renderer.SetBlendShapeWeight(0, 40);
    // The mesh has shapes 0 and 1, so 2 is the first index past the end. The two writes and the
    // read of shape 5 each log a warning, which makes three.
    renderer.SetBlendShapeWeight(2, 100);
    renderer.SetBlendShapeWeight(-1, 100);
    EXPECT_EQ(renderer.GetBlendShapeWeight(5), 0.0f);
    ASSERT_EQ(log.Count(bt::LogLevel::Warning), 3);
    EXPECT_TRUE(log.Contains("SkinnedMeshRenderer on Crack: blend shape 2 is outside the mesh's 2"))
        << log.Lines()[0].text;
    EXPECT_EQ(renderer.GetBlendShapeWeight(0), 40.0f);
    // `Sink` does not touch vertex 3 and `Slide` would carry it along +x, so finding it at {1, 0,
    // 0} shows that the refused weights did not land on another shape.
    EXPECT_TRUE(bt::Near(renderer.DrawnMesh()->Vertices()[3], Vector3{1, 0, 0}));

    // Without a shared mesh there are no shapes, so even index 0 is out of range and adds the
    // fourth warning.
    bt::SkinnedMeshRenderer& bare = world.CreateObject("Bare").AddComponent<bt::SkinnedMeshRenderer>();
    bare.SetBlendShapeWeight(0, 10);
    EXPECT_EQ(bare.BlendShapeCount(), 0);
    EXPECT_EQ(bare.DrawnMesh(), nullptr);
    EXPECT_EQ(log.Count(bt::LogLevel::Warning), 4);
}

TEST_F(SkinnedMeshRendererTest, TheMorphIsWorkedOutAgainOnlyAfterAWeightChanged) {
    bt::SkinnedMeshRenderer& renderer = MakeRenderer();
    renderer.SetBlendShapeWeight(0, 100);
    const bt::Mesh* drawn = renderer.DrawnMesh();
    // The address of the vertex data is kept to show that a later morph reuses the same buffer
    // instead of allocating another.
    const Vector3* storage = drawn->Vertices().data();
    EXPECT_EQ(renderer.DrawnMesh(), drawn);
    renderer.SetBlendShapeWeight(0, 25);
    EXPECT_EQ(renderer.DrawnMesh(), drawn) << "the same mesh of its own, rewritten";
    EXPECT_EQ(drawn->Vertices().data(), storage) << "in place";
    // A quarter of the 2 units down, counted from the shared mesh; starting from the previous
    // morph at -2 would give another result.
    EXPECT_TRUE(bt::Near(drawn->Vertices()[0], Vector3{0, -0.5f, 0}));
}

TEST_F(SkinnedMeshRendererTest, NormalsAreBlendedWhereEveryShapeInUseHasOffsetsElseWorkedOut) {
    bt::SkinnedMeshRenderer& renderer = MakeRenderer();
    renderer.SetBlendShapeWeight(0, 100);
    // Up plus the full offset of +x.
    EXPECT_TRUE(bt::Near(renderer.DrawnMesh()->Normals()[2], Vector3{1, 1, 0}.Normalized()));

    // `Slide` has no normal offsets, so once it is in use the normals can no longer be blended and
    // are taken from the morphed triangles, even though `Sink` still has its own.
    renderer.SetBlendShapeWeight(1, 50);
    // A copy, so recalculating here leaves the renderer's mesh as it was drawn. The normals agree
    // only if the renderer worked them out in the same way.
    bt::Mesh recalculated = *renderer.DrawnMesh();
    recalculated.RecalculateNormals();
    for (int i = 0; i < recalculated.VertexCount(); ++i)
        EXPECT_TRUE(bt::Near(renderer.DrawnMesh()->Normals()[i], recalculated.Normals()[i])) << i;
}

TEST_F(SkinnedMeshRendererTest, AReplacedMeshStartsFromZeroWeights) {
    bt::SkinnedMeshRenderer& renderer = MakeRenderer();
    renderer.SetBlendShapeWeight(0, 100);
    // The new square has the same shapes, yet the weight is dropped: it belongs to the mesh object
    // it was set for, not to an index or a name.
    renderer.sharedMesh = Square();
    EXPECT_EQ(renderer.GetBlendShapeWeight(0), 0.0f);
    EXPECT_EQ(renderer.DrawnMesh(), renderer.sharedMesh.get());
}

TEST_F(SkinnedMeshRendererTest, TheFrameDrawsTheMorphAndCullsItWhereItNowLies) {
    bt::SkinnedMeshRenderer& renderer = MakeRenderer();
    // Collect returns a reference to the fixture's one frame, so `before` has to be read before
    // the next Collect refills it.
    const bt::RenderFrame& before = Collect();
    ASSERT_EQ(before.batches.size(), 1u);
    EXPECT_EQ(before.batches[0].mesh, renderer.sharedMesh.get());

    renderer.SetBlendShapeWeight(1, 100);
    renderer.GetTransform().SetPosition({0, 0, 1});
    const bt::RenderFrame& morphed = Collect();
    ASSERT_EQ(morphed.batches.size(), 1u);
    // At full weight vertex 0 lies at z = 4 and vertex 3 at x = 2. The object stands at z = 1, so
    // the bounds reach {2, 0, 5}: the transform is already in the vertices of the drawn mesh.
    EXPECT_TRUE(bt::Near(morphed.batches[0].mesh->GetBounds().Max(), Vector3{2, 0, 5})) << "the morph, in the world";
    renderer.GetTransform().SetPosition({0, 0, 0});

    // A shape that carries the whole square far off to the side takes it out of the view.
    auto aside = std::make_shared<bt::Mesh>(*renderer.sharedMesh);
    // Added after the two shapes copied from the square, so its index is 2.
    aside->AddBlendShape({"Aside", std::vector<Vector3>(4, {60, 0, 0}), {}});
    renderer.sharedMesh = aside;
    // The object stays at the origin and only its vertices move 60 units, so culling by the shared
    // mesh's bounds would still draw it.
    renderer.SetBlendShapeWeight(2, 100);
    EXPECT_EQ(Collect().Stats().instances, 0);
    renderer.SetBlendShapeWeight(2, 0);
    EXPECT_EQ(Collect().Stats().instances, 1);
}

TEST_F(SkinnedMeshRendererTest, MorphsOfOneOpaqueMaterialAreJoinedIntoOneWorldSpaceMeshDrawnOnce) {
    auto dark = std::make_shared<bt::Material>();
    auto edge = std::make_shared<bt::Material>();
    edge->color = {0.5f, 0.4f, 0.2f, 1.0f};
    auto glass = std::make_shared<bt::Material>();
    glass->color = {1, 1, 1, 0.5f};
    std::vector<bt::SkinnedMeshRenderer*> renderers;
    // In order: two dark morphs to be joined, an edge morph, a see-through morph, and a dark
    // square that is left unmorphed.
    for (const auto& [x, material] : std::vector<std::pair<float, bt::MaterialRef>>{
             {-4.0f, dark}, {0.0f, dark}, {4.0f, edge}, {-2.0f, glass}, {2.0f, dark}}) {
        bt::SkinnedMeshRenderer& renderer = MakeRenderer({x, 0, 0});
        renderer.SetMaterial(material);
        renderers.push_back(&renderer);
    }
    for (size_t i = 0; i < 4; ++i) renderers[i]->SetBlendShapeWeight(1, 50.0f + static_cast<float>(i));
    // The last keeps its shared mesh, which batches as it is.
    const bt::RenderFrame& drawn = Collect();
    ASSERT_EQ(drawn.batches.size(), 4u) << "dark joined, edge joined, the shared square, the see-through one";
    const bt::Mesh* joined = nullptr;
    for (const bt::DrawBatch& batch : drawn.batches) {
        const bt::DrawInstance& instance = drawn.instances[static_cast<size_t>(batch.firstInstance)];
        // The unmorphed square has the dark colour too, so the colour alone does not single out
        // the joined mesh.
        if (instance.color != dark->color || batch.mesh == renderers[4]->sharedMesh.get()) continue;
        joined = batch.mesh;
        EXPECT_EQ(batch.instanceCount, 1);
        // The joined vertices are in world space already; another transform would move them twice.
        EXPECT_EQ(instance.model, bt::Matrix4x4::Identity());
    }
    ASSERT_NE(joined, nullptr);
    // Two squares of 4 vertices; the see-through morph and the edge morph are not among them.
    ASSERT_EQ(joined->VertexCount(), 8);
    const bt::Mesh* first = renderers[0]->DrawnMesh();
    for (size_t v = 0; v < 4; ++v)
        EXPECT_TRUE(bt::Near(joined->Vertices()[v], first->Vertices()[v] + Vector3{-4, 0, 0})) << "in the world";
    // Each square has 6 indices, so index 6 is the first of the second square. It was 0 and
    // becomes 4, past the first square's vertices.
    EXPECT_EQ(joined->Triangles()[6], first->Triangles()[0] + 4) << "the second one's triangles renumbered";
    EXPECT_EQ(Collect().batches.size(), 4u);
    bool sameMesh = false;
    // `frame` is the fixture's frame, just refilled by the Collect above. `joined` is only
    // compared by address here.
    for (const bt::DrawBatch& batch : frame.batches) sameMesh = sameMesh || batch.mesh == joined;
    EXPECT_TRUE(sameMesh) << "the next frame joins into the same mesh, so the device keeps its copy";

    renderers[0]->GetTransform().SetPosition({60, 0, 0});
    // Four squares of two triangles remain: one dark morph, the edge, the glass and the unmorphed
    // square.
    EXPECT_EQ(Collect().Stats().triangles, 4 * 2) << "a morph out of view is left out of the join";
}

class SkinnedMeshFileTest : public RenderTest {
protected:
    // The base sets up the camera and screen and has to be called explicitly. The component types
    // are registered before a test instantiates any template that names them.
    void SetUp() override {
        RenderTest::SetUp();
        RegisterPlatformTypes();
    }
    bt::AssetDatabase fx{BLACKTOP_SOURCE_DIR "/tests/fixtures/fx"};
};

TEST_F(SkinnedMeshFileTest, ATemplateNamesTheMeshWhoseShapesTheRendererWeighs) {
    bt::GameObject* effects = fx.Instantiate("Prefabs/Effects");
    ASSERT_NE(effects, nullptr);
    // The message is evaluated only when the assertion fails, so front() is never called on an
    // empty list.
    ASSERT_TRUE(fx.Errors().empty()) << fx.Errors().front().ToString();
    auto* renderer = effects->GetTransform().Find("Fissure")->Owner().GetComponent<bt::SkinnedMeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_EQ(renderer->BlendShapeCount(), 2);
    EXPECT_EQ(renderer->sharedMesh->BlendShapes()[1].name, "Far");
    EXPECT_EQ(renderer->sharedMesh->Uv()[2], (bt::Vector2{1, 1}));
    renderer->SetBlendShapeWeight(1, 50);
    // The shape is weighed by its index in the file's list, where "Far" is 1; vertex 3 shows half
    // of its offset.
    EXPECT_TRUE(bt::Near(renderer->DrawnMesh()->Vertices()[3], Vector3{1, -0.5f, 0}));
}

TEST_F(SkinnedMeshFileTest, AShapeWithTheWrongNumberOfOffsetsIsADataErrorNamingTheFileAndTheShape) {
    fx.Instantiate("Prefabs/BadFissure");
    std::string all;
    // All errors are joined into one text, so the checks depend neither on their order nor on how
    // many there are, and a failure prints the lot.
    for (const bt::DataError& error : fx.Errors()) all += error.ToString() + "\n";
    EXPECT_NE(all.find("SkinnedMeshRenderer.sharedMesh"), std::string::npos) << all;
    EXPECT_NE(all.find("Meshes/ShortDelta (" BLACKTOP_SOURCE_DIR
                       "/tests/fixtures/fx/Meshes/ShortDelta.json): blendShapes: \"Open1\": deltaVertices: 3 "
                       "given for 4 vertices"),
              std::string::npos)
        << all;
}

}  // namespace
