/*
 * Places objects in a test world and checks the render frame collected from it: which objects
 * survive hiding and culling, how they group into batches, and in what order the batches are
 * drawn. A batch names a mesh and a run of instances, so the tests follow its first index and
 * count into the shared instance list. Opaque things are grouped freely to save draw calls, while
 * see-through ones keep their depth order even when that costs more batches. Paint surfaces also
 * hand over changed cells, which are used up by the frame that shows them. Successive collections
 * in one test therefore depend on each other.
 */
#include "platform/render/FrameCollector.h"

#include <map>
#include <string>
#include <vector>

#include "platform/geometry/MeshFilter.h"
#include "platform/geometry/MeshShapes.h"
#include "platform/geometry/PrimitiveMeshes.h"
#include "platform/paint/PaintSurface.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/MeshRenderer.h"
#include "tests/platform/render/RenderTestWorld.h"

namespace {

using bt::DrawLook;
using bt::PrimitiveShape;
using bt::Vector3;

// One scene, given as the shapes to place, with the draw calls it should cost. The name becomes
// part of the test's name.
struct BatchingCase {
    const char* name;
    std::vector<PrimitiveShape> shapes;
    int drawCalls;
};

class BatchingTest : public RenderTest, public ::testing::WithParamInterface<BatchingCase> {};

TEST_P(BatchingTest, DrawCallsFollowTheShapesNotTheObjects) {
    const BatchingCase& c = GetParam();
    int triangles = 0;
    // The x position serves as an object's identity, since batching may reorder the instances.
    // Looking it up by exact float works because the positions are small whole numbers (-2, -1, 0
    // and so on). An unknown position would yield a null mesh and fail the comparison.
    std::map<float, const bt::Mesh*> meshAtX;
    for (size_t i = 0; i < c.shapes.size(); ++i) {
        const float x = static_cast<float>(i) - 2.0f;
        AddPrimitive(std::to_string(i), c.shapes[i], {x, 0, 0});
        meshAtX[x] = &bt::PrimitiveMesh(c.shapes[i]);
        triangles += bt::PrimitiveMesh(c.shapes[i]).TriangleCount();
    }
    const bt::RenderFrame& drawn = Collect();
    const bt::RenderStats stats = drawn.Stats();
    EXPECT_EQ(stats.drawCalls, c.drawCalls);
    EXPECT_EQ(stats.instances, static_cast<int>(c.shapes.size()));
    EXPECT_EQ(stats.triangles, triangles);
    for (const bt::DrawBatch& batch : drawn.batches)
        for (int i = batch.firstInstance; i < batch.firstInstance + batch.instanceCount; ++i)
            EXPECT_EQ(batch.mesh, meshAtX[PositionOf(drawn.instances[static_cast<size_t>(i)]).x])
                << "every instance of a batch is of the batch's shape";
}

// The mixed scene has six objects of four distinct shapes, so it expects four draws though equal
// shapes are not adjacent. The empty scene checks that no objects cost no draw.
INSTANTIATE_TEST_SUITE_P(
    Scenes, BatchingTest,
    ::testing::Values(BatchingCase{"Empty", {}, 0},
                      BatchingCase{"FiveCubes", std::vector<PrimitiveShape>(5, PrimitiveShape::Cube), 1},
                      BatchingCase{
                          "MixedShapes",
                          {PrimitiveShape::Cube, PrimitiveShape::Sphere, PrimitiveShape::Cube,
                           PrimitiveShape::Capsule, PrimitiveShape::Sphere, PrimitiveShape::Cylinder},
                          4}),
    [](const auto& info) { return std::string(info.param.name); });

// A way of hiding a box. The function pointer accepts the lambdas below because they capture
// nothing; whatever they need arrives through the three arguments.
struct HiddenCase {
    const char* name;
    void (*hide)(bt::World& world, bt::Primitive& primitive, bt::Camera& camera);
};

class HiddenTest : public RenderTest, public ::testing::WithParamInterface<HiddenCase> {};

TEST_P(HiddenTest, WhatIsNotShownIsLeftOut) {
    bt::GameObject& parent = world.CreateObject("Parent");
    bt::Primitive& primitive = AddPrimitive("Box", PrimitiveShape::Cube, {0, 0, 0}, bt::Color::Red(),
                                            Vector3::One(), &parent.GetTransform());
    // The check before hiding gives the later zero its meaning: a box that had been out of view
    // from the start would otherwise pass all the cases.
    ASSERT_EQ(Collect().Stats().instances, 1) << "shown before it is hidden";
    GetParam().hide(world, primitive, *camera);
    EXPECT_EQ(Collect().Stats().instances, 0);
}

// The cases cover three kinds of hiding: switching off the object, its parent or the component;
// asking for destruction, with the frame collected straight after the request; and moving the box
// or the far plane so that the view no longer contains it.
INSTANTIATE_TEST_SUITE_P(
    Ways, HiddenTest,
    ::testing::Values(
        HiddenCase{"ObjectInactive",
                   [](bt::World&, bt::Primitive& p, bt::Camera&) { p.GetGameObject().SetActive(false); }},
        HiddenCase{"ParentInactive",
                   [](bt::World&, bt::Primitive& p, bt::Camera&) {
                       p.GetTransform().Parent()->Owner().SetActive(false);
                   }},
        HiddenCase{"ComponentDisabled",
                   [](bt::World&, bt::Primitive& p, bt::Camera&) { p.SetEnabled(false); }},
        HiddenCase{"ObjectWaitingForDestruction",
                   [](bt::World& w, bt::Primitive& p, bt::Camera&) { w.Destroy(p.GetGameObject()); }},
        HiddenCase{"ComponentWaitingForDestruction",
                   [](bt::World& w, bt::Primitive& p, bt::Camera&) { w.Destroy(p); }},
        HiddenCase{"BehindTheCamera",
                   [](bt::World&, bt::Primitive& p, bt::Camera&) {
                       p.GetTransform().SetPosition({0, 20, -20});
                   }},
        HiddenCase{"FarOffToTheSide",
                   [](bt::World&, bt::Primitive& p, bt::Camera&) {
                       p.GetTransform().SetPosition({40, 0, 0});
                   }},
        HiddenCase{
            "BeyondTheFarPlane",
            [](bt::World&, bt::Primitive& p, bt::Camera& c) {
                c.farClipPlane = 20.0f;
                p.GetTransform().SetPosition({0, -20, 20});
            }}),
    [](const auto& info) { return std::string(info.param.name); });

using FrameCollectorTest = RenderTest;

TEST_F(FrameCollectorTest, WithoutAnEnabledMainCameraTheFrameIsOnlySky) {
    AddPrimitive("Box", PrimitiveShape::Cube, {0, 0, 0});
    camera->SetEnabled(false);
    EXPECT_FALSE(Collect().hasCamera);
    EXPECT_TRUE(frame.batches.empty());
    // The second half swaps the condition: the camera is enabled again but has lost its tag.
    // Either lack alone leaves the frame without a camera.
    camera->GetGameObject().SetTag("Untagged");
    camera->SetEnabled(true);
    EXPECT_FALSE(Collect().hasCamera);
    EXPECT_TRUE(frame.batches.empty());
}

TEST_F(FrameCollectorTest, TheFrameTakesTheScreenSizeAndTheCamerasBlendedView) {
    world.GetScreen().SetSize(300, 120);
    const bt::RenderFrame& drawn = Collect();
    EXPECT_EQ(drawn.width, 300);
    EXPECT_EQ(drawn.height, 120);
    EXPECT_EQ(drawn.cameraPosition, CameraPosition);
    // What the camera projects to the screen's centre lands on clip-space (0, 0).
    const Vector3 ahead = CameraPosition + camera->GetTransform().Forward() * 5.0f;
    // A point straight ahead of the camera projects to the middle whatever its distance or the
    // screen's shape, so the factor of 5 is free to change as long as the point stays in front.
    const Vector3 clip = drawn.viewProjection.MultiplyPoint(ahead);
    EXPECT_NEAR(clip.x, 0.0f, 1e-4f);
    EXPECT_NEAR(clip.y, 0.0f, 1e-4f);
}

TEST_F(FrameCollectorTest, SeeThroughThingsComeAfterOpaqueOnesFarthestFirst) {
    // The depths are deliberately unsorted, so creation order cannot pass for the farthest-first
    // order 6, 4, 2, -1. The solid cube is also added last, though it has to be drawn first.
    const float depths[] = {2.0f, 6.0f, -1.0f, 4.0f};  // along z, away from the camera
    for (float z : depths) AddPrimitive("Glass", PrimitiveShape::Cube, {0, 0, z}, {1, 1, 1, 0.5f});
    AddPrimitive("Solid", PrimitiveShape::Cube, {2, 0, 0}, bt::Color::Red());
    const bt::RenderFrame& drawn = Collect();
    ASSERT_EQ(drawn.batches.size(), 2u) << "one opaque batch, then the see-through cubes in one run";
    EXPECT_FALSE(drawn.batches[0].blended);
    const bt::DrawBatch& glass = drawn.batches[1];
    EXPECT_TRUE(glass.blended);
    ASSERT_EQ(glass.instanceCount, 4);
    std::vector<float> order;
    for (int i = 0; i < glass.instanceCount; ++i)
        order.push_back(PositionOf(drawn.instances[static_cast<size_t>(glass.firstInstance + i)]).z);
    EXPECT_EQ(order, (std::vector<float>{6, 4, 2, -1}));
}

// From far to near the order is cube (z 4), sphere (z 1), cube (z -2). Merging the two cubes into
// one batch would draw one of them on the wrong side of the sphere and blend it wrongly, so three
// batches are the right price.
TEST_F(FrameCollectorTest, SeeThroughShapesInterleavedByDepthKeepTheirOrderAcrossBatches) {
    AddPrimitive("NearCube", PrimitiveShape::Cube, {0, 0, -2}, {1, 1, 1, 0.5f});
    AddPrimitive("MiddleSphere", PrimitiveShape::Sphere, {0, 0, 1}, {1, 1, 1, 0.5f});
    AddPrimitive("FarCube", PrimitiveShape::Cube, {0, 0, 4}, {1, 1, 1, 0.5f});
    const bt::RenderFrame& drawn = Collect();
    ASSERT_EQ(drawn.batches.size(), 3u) << "a sphere between two cubes splits them";
    EXPECT_EQ(drawn.batches[0].mesh, &bt::PrimitiveMesh(PrimitiveShape::Cube));
    EXPECT_EQ(drawn.batches[1].mesh, &bt::PrimitiveMesh(PrimitiveShape::Sphere));
    EXPECT_EQ(PositionOf(drawn.instances[0]).z, 4.0f);
    EXPECT_EQ(PositionOf(drawn.instances[2]).z, -2.0f);
}

TEST_F(FrameCollectorTest, MirroredInstancesGetABatchOfTheirOwn) {
    AddPrimitive("Left", PrimitiveShape::Cube, {-1, 0, 0});
    // A negative scale on one axis reverses the winding of the triangles, so this cube cannot
    // share a back-face culling state with the others. Left and Right still merge around it,
    // because opaque things need not keep their creation order.
    AddPrimitive("Mirror", PrimitiveShape::Cube, {1, 0, 0}, bt::Color::White(), {-1, 1, 1});
    AddPrimitive("Right", PrimitiveShape::Cube, {2, 0, 0});
    const bt::RenderFrame& drawn = Collect();
    ASSERT_EQ(drawn.batches.size(), 2u);
    EXPECT_FALSE(drawn.batches[0].mirrored);
    EXPECT_EQ(drawn.batches[0].instanceCount, 2);
    EXPECT_TRUE(drawn.batches[1].mirrored);
    EXPECT_EQ(drawn.batches[1].instanceCount, 1);
}

TEST_F(FrameCollectorTest, MeshRenderersDrawWhatTheirFilterShowsInTheMaterialColour) {
    auto road = std::make_shared<const bt::Mesh>(bt::MakeMesh(bt::PlaneShape{{4, 8}, {2, 4}}));
    auto sand = std::make_shared<bt::Material>();
    sand->color = {0.8f, 0.7f, 0.45f, 1.0f};
    // Builds a road object with the shared material. Without a filter the renderer has no mesh,
    // which should lead to no draw rather than a failure.
    auto place = [&](const char* name, float x, bool withFilter) -> bt::MeshRenderer& {
        bt::GameObject& object = world.CreateObject(name);
        object.GetTransform().SetPosition({x, 0, 0});
        if (withFilter) object.AddComponent<bt::MeshFilter>().mesh = road;
        auto& renderer = object.AddComponent<bt::MeshRenderer>();
        renderer.SetMaterial(sand);
        return renderer;
    };
    place("RoadA", -3, true);
    place("RoadB", 3, true);
    place("NoFilter", 0, false);
    const bt::RenderFrame& drawn = Collect();
    ASSERT_EQ(drawn.batches.size(), 1u) << "two roads on one mesh share a batch; no filter, no draw";
    EXPECT_EQ(drawn.batches[0].mesh, road.get());
    EXPECT_EQ(drawn.batches[0].instanceCount, 2);
    EXPECT_EQ(drawn.instances[0].color, sand->color);

    // An object that reshapes its mesh draws its own copy from then on.
    bt::MeshFilter* filter = world.Find("RoadB")->GetComponent<bt::MeshFilter>();
    // Asking the filter for its mesh is what gives RoadB its own copy; assigning the field in the
    // helper above kept the mesh shared. Two different meshes can no longer share a batch, hence
    // two batches afterwards.
    const bt::Mesh* own = filter->GetMesh().get();
    const bt::RenderFrame& after = Collect();
    ASSERT_EQ(after.batches.size(), 2u);
    EXPECT_EQ(after.batches[1].mesh, own);

    // RoadA still holds the first instance, so the next check reads its colour: white leaves the
    // mesh's own colours as they are when multiplied in.
    world.Find("RoadA")->GetComponent<bt::MeshRenderer>()->SetMaterial(nullptr);
    EXPECT_EQ(Collect().instances[0].color, bt::Color::White()) << "no material: the mesh's own colours";
}

TEST_F(FrameCollectorTest, PaintedSurfacesHandTheirChangedCellsOverOnce) {
    bt::GameObject& holder = world.CreateObject("Road");
    auto& surface = holder.AddComponent<bt::PaintSurface>();
    // A side of 4 units in cells of 0.5 gives the 8 columns and 8 rows expected below.
    surface.size = {4, 4};
    surface.cellSize = 0.5f;
    EXPECT_EQ(Collect().batches.size(), 0u) << "nothing painted, nothing drawn";

    surface.PaintDisc({0, 0, 0}, 0.6f);
    const bt::RenderFrame& first = Collect();
    ASSERT_EQ(first.batches.size(), 1u);
    const bt::DrawBatch& paint = first.batches[0];
    EXPECT_EQ(paint.look, DrawLook::PaintMask);
    EXPECT_TRUE(paint.blended);
    // The batch refers to its mask by index into the frame's list, so the index is asserted before
    // the list is read.
    ASSERT_EQ(paint.mask, 0);
    const bt::PaintMaskSource& mask = first.masks[0];
    EXPECT_EQ(mask.columns, 8);
    EXPECT_EQ(mask.rows, 8);
    EXPECT_EQ(mask.cells, surface.Mask().data());
    EXPECT_EQ(mask.changed, (bt::CellRect{0, 0, 8, 8})) << "a fresh grid is sent whole";
    EXPECT_EQ(first.instances[0].color, look.paintColor);
    EXPECT_EQ(first.instances[0].model.GetLossyScale(), (Vector3{4, 1, 4}))
        << "the unit quad spans the surface";
    // Copied as a value, because the next collection refills the frame that the reference above
    // points into.
    const std::uint64_t key = mask.key;

    EXPECT_TRUE(Collect().masks[0].changed.Empty()) << "taken by the frame before";
    // The surface runs from -2 to 2, so 1.75 falls in cell (1.75 + 2) / 0.5 = 7.5, that is index
    // 7. That cell spans 1.5 to 2 and the disc 1.55 to 1.95, so exactly one cell changes.
    surface.PaintDisc({1.75f, 0, 1.75f}, 0.2f);
    const bt::RenderFrame& third = Collect();
    EXPECT_EQ(third.masks[0].changed, (bt::CellRect{7, 7, 1, 1}));
    EXPECT_EQ(third.masks[0].key, key) << "the same surface keeps its key";
}

TEST_F(FrameCollectorTest, ASurfaceOutOfViewKeepsItsChangesForTheFrameThatShowsIt) {
    bt::GameObject& holder = world.CreateObject("Road");
    auto& surface = holder.AddComponent<bt::PaintSurface>();
    surface.size = {2, 2};
    surface.cellSize = 0.5f;
    surface.PaintDisc({-0.75f, 0, -0.75f}, 0.1f);
    // This collection uses up the whole-grid change of a new surface. Without it the last check
    // would see all 4 by 4 cells instead of the single one painted later.
    ASSERT_EQ(Collect().masks.size(), 1u) << "the fresh grid goes out";

    holder.GetTransform().SetPosition({60, 0, 0});
    // Painting takes world positions: with the holder at x 60, the point is 0.75 from its centre
    // on both axes, giving cell (0.75 + 1) / 0.5 = 3.5, index 3. Collecting while out of view must
    // not clear this change, or the paint would be missing once the road comes back.
    surface.PaintDisc({60.75f, 0, 0.75f}, 0.1f);
    EXPECT_TRUE(Collect().masks.empty());
    holder.GetTransform().SetPosition({0, 0, 0});
    const bt::RenderFrame& shown = Collect();
    ASSERT_EQ(shown.masks.size(), 1u);
    EXPECT_EQ(shown.masks[0].changed, (bt::CellRect{3, 3, 1, 1}));
}

TEST_F(FrameCollectorTest, BlobShadowsLieOnTheGroundAndShareOneBatch) {
    for (float x : {-2.0f, 0.0f, 2.0f}) {
        bt::GameObject& object = world.CreateObject("Piece");
        object.GetTransform().SetPosition({x, 0.25f, 1});
        object.AddComponent<bt::BlobShadow>().radius = 0.4f;
    }
    const bt::RenderFrame& drawn = Collect();
    ASSERT_EQ(drawn.batches.size(), 1u);
    EXPECT_EQ(drawn.batches[0].look, DrawLook::BlobShadow);
    EXPECT_TRUE(drawn.batches[0].blended);
    EXPECT_EQ(drawn.batches[0].instanceCount, 3);
    const bt::DrawInstance& disc = drawn.instances[0];
    EXPECT_NEAR(PositionOf(disc).y, 0.03f, 1e-6f) << "just above the ground, not at the object";
    EXPECT_EQ(PositionOf(disc).z, 1.0f);
    // The disc is scaled by its diameter, 2 * 0.4 = 0.8, on x and z, and the flat axis keeps a
    // scale of 1.
    EXPECT_EQ(disc.model.GetLossyScale(), (Vector3{0.8f, 1, 0.8f}));
    // The expected value rests on the component's defaults, an opacity of 0.35 and a fade height
    // of 1: at height 0.25 the darkness is 0.35 * (1 - 0.25) = 0.2625.
    EXPECT_FLOAT_EQ(disc.color.a, 0.35f * 0.75f) << "a quarter of the way up the fade";
}

// The objects are created in an order unlike the expected one, so the result has to come from the
// sorting. Paint goes over the solid ground, shadows over the paint, and glass last so that it
// blends with all of them. The look alone cannot tell the solid cube from the glass, as both are
// Lit, which is why the blended flags are compared too.
TEST_F(FrameCollectorTest, TheDrawOrderIsOpaquePaintShadowsThenSeeThrough) {
    AddPrimitive("Glass", PrimitiveShape::Sphere, {0, 1, 0}, {1, 1, 1, 0.4f});
    world.CreateObject("Shadow").AddComponent<bt::BlobShadow>();
    auto& surface = world.CreateObject("Road").AddComponent<bt::PaintSurface>();
    surface.PaintDisc({0, 0, 0}, 0.3f);
    AddPrimitive("Solid", PrimitiveShape::Cube, {1, 0, 0});
    std::vector<DrawLook> looks;
    std::vector<bool> blended;
    for (const bt::DrawBatch& batch : Collect().batches) {
        looks.push_back(batch.look);
        blended.push_back(batch.blended);
    }
    EXPECT_EQ(looks, (std::vector<DrawLook>{DrawLook::Lit, DrawLook::PaintMask, DrawLook::BlobShadow,
                                            DrawLook::Lit}));
    EXPECT_EQ(blended, (std::vector<bool>{false, true, true, true}));
}

}  // namespace
