// Dig areas: the lumps merged at creation, growing in from the pool, and the pieces they throw out.
#include <gtest/gtest.h>

#include <vector>

#include "framework/Manager/ObjectPool.h"
#include "gameplay/dig/BreakObjectBase.h"
#include "gameplay/dig/SandArea.h"
#include "platform/render/MeshRenderer.h"
#include "tests/gameplay/dig/DigWorld.h"
#include "tests/platform/math/MathTestSupport.h"

namespace {

using bt::Vector3;

class AreaTest : public DigWorld {
protected:
    bt::GameObject& Child(bt::GameObject& parent, const char* path) {
        // The path must exist under the parent, since the result of Find is used directly.
        return parent.GetTransform().Find(path)->Owner();
    }
    // Goes through ObjectPool, unlike digAssets.Instantiate, so the area starts at scale zero and
    // grows in.
    BreakObjectBase& Pooled(const char* path) {
        return *ZOLVEK::Manager::ObjectPool::Instance()->Instantiate<BreakObjectBase>(
            digAssets.LoadTemplate(path));
    }
};

TEST_F(AreaTest, ItsActiveLumpsBecomeOneMeshInTheAreasOwnSpaceShownCollidedAndDug) {
    bt::GameObject& area = *digAssets.Instantiate("Prefabs/TestArea");
    ASSERT_TRUE(digAssets.Errors().empty()) << digAssets.Errors().front().ToString();
    ASSERT_TRUE(Errors().empty()) << Errors().front();

    const bt::Mesh& merged = *area.GetComponent<bt::MeshFilter>()->SharedMesh();
    // Two lumps of 241 vertices and a pebble of 33 make 515.
    ASSERT_EQ(merged.VertexCount(), 241 + 241 + 33)
        << "both active lumps and the pebble; the hidden one stays out";
    // Lump0, then Lump1 and the pebble under it: each vertex where it stood, seen from the area,
    // although the area itself stands away from the origin and turned.
    int at = 0;
    // The index at runs on across all three meshes, so this list has to follow the order in which
    // they were merged.
    for (const char* path : {"Lump0", "Lump1", "Lump1/Pebble"}) {
        bt::GameObject& lump = Child(area, path);
        const bt::Mesh& own = *lump.GetComponent<bt::MeshFilter>()->SharedMesh();
        for (const Vector3& v : own.Vertices()) {
            // From the lump's own space to the world and from there into the area's space.
            // Skipping either half would only go unnoticed for an area standing unturned at the
            // origin.
            const Vector3 expected =
                area.GetTransform().InverseTransformPoint(lump.GetTransform().TransformPoint(v));
            ASSERT_TRUE(bt::Near(merged.Vertices()[at++], expected, 1e-4f)) << path;
        }
    }
    for (const char* path : {"Lump0", "Lump1", "Hidden"})
        EXPECT_FALSE(Child(area, path).ActiveSelf()) << path;
    EXPECT_TRUE(Child(area, "Lump1/Pebble").ActiveSelf()) << "only direct children are switched off";

    const auto* renderer = area.GetComponent<bt::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->GetMaterial()->path, "Materials/Rock");
    // Compared by address: the renderer draws the merged mesh itself, so digging into it shows
    // without a copy step.
    EXPECT_EQ(renderer->DrawnMesh(), &merged);

    const bt::MeshCollider& collider = *area.GetComponent<bt::MeshCollider>();
    EXPECT_EQ(collider.TriangleCount(), merged.TriangleCount());
    // Starts from a real vertex. Bounds begun at the origin would stretch to include it, although
    // the area stands elsewhere.
    bt::Bounds world{area.GetTransform().TransformPoint(merged.Vertices()[0]), {}};
    int above = 0;
    for (const Vector3& v : merged.Vertices()) {
        const Vector3 w = area.GetTransform().TransformPoint(v);
        world.Encapsulate(w);
        // Height is measured in the world, where ground level is 0. Only vertices above it are
        // listed by the deformer, which the count below confirms.
        above += w.y > 0 ? 1 : 0;
    }
    EXPECT_TRUE(bt::Near(collider.GetBounds(), world));

    auto& sand = *area.GetComponent<SandArea>();
    ASSERT_TRUE(sand.deformer);
    EXPECT_EQ(sand.deformer->mesh.get(), &merged) << "the deformer works on the merged mesh";
    EXPECT_EQ(static_cast<int>(sand.deformer->verticeIndexs.size()), above);
    EXPECT_LT(above, merged.VertexCount()) << "the rims sit below ground";
    EXPECT_EQ(sand.oriScale, Vector3::One());
}

TEST_F(AreaTest, AnAreaWithoutItsOwnFilterKeepsItsLumpsAndSaysWhy) {
    // The area carries a MeshDeformer and a SandArea, but the only MeshFilter sits on its child.
    nlohmann::json root = {
        {"name", "Loose"},
        {"components", {{{"type", "MeshDeformer"}}, {{"type", "SandArea"}}}},
        {"children",
         {{{"name", "Lump"},
           {"components", {{{"type", "MeshFilter"}, {"fields", {{"mesh", "Meshes/Lump"}}}}}}}}}};
    bt::GameObject* area = digAssets.Instantiate(bt::Template{"Tests/Loose", "Loose.json", root});
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(LinesWith("dig area Loose: no MeshFilter on the area itself"), 1);
    // Nothing was merged to take the lump's place, so it must stay visible.
    EXPECT_TRUE(Child(*area, "Lump").ActiveSelf());
    // The deformer finds the filter missing on its own and adds its own line.
    EXPECT_EQ(LinesWith("MeshDeformer on Loose: no MeshFilter"), 1);
}

TEST_F(AreaTest, HandedOutByItsPoolItGrowsFromNothingToItsScaleInAThirdOfASecond) {
    BreakObjectBase& area = Pooled("Prefabs/TestArea");
    // No frame has run yet: the pool hands the area out at zero.
    EXPECT_EQ(area.GetTransform().LocalScale(), Vector3::Zero());
    RunFrames(9);
    const float halfway = area.GetTransform().LocalScale().x;
    // The limits are wide, so the check holds for different easing curves and only rules out an
    // area that has not started or has already finished.
    EXPECT_GT(halfway, 0.1f);
    EXPECT_LT(halfway, 0.9f);
    // Nineteen frames in all are enough for the growth to end.
    RunFrames(10);
    EXPECT_TRUE(bt::Near(area.GetTransform().LocalScale(), Vector3::One()));
    EXPECT_EQ(area.GetGameObject().Name(), "TestArea") << "named after its pool";
}

TEST_F(AreaTest, APieceIsThrownOutOfItsTypeTwoUnitsAboveTheVertexThatSank) {
    BreakObjectBase& area = Pooled("Prefabs/TestArea");
    area.CreateBreakObject({4, -0.2f, 1});
    // Stops the test if nothing was thrown, as the piece is used through a pointer next.
    ASSERT_EQ(Thrown("SandBig"), 1);
    const bt::GameObject* piece = ThrownPiece("SandBig");
    // Only the height changes: -0.2 + 2 = 1.8.
    EXPECT_TRUE(bt::Near(piece->GetTransform().Position(), Vector3{4, 1.8f, 1}));
    EXPECT_EQ(piece->GetTransform().Rotation(), bt::Quaternion::Identity());
}

}  // namespace
