/*
 * Digs into mounds pass by pass and checks which vertices sink, how far, and what is reported.
 * Init lists the vertices above ground in verticeIndexs; a refresh, at most every two seconds,
 * picks from them the candidates near the machine, kept in useVerticeIndexs; each pass pushes the
 * candidates within the radius. A vertex that sinks below ground counts towards a finished piece
 * at once, but leaves the lists, and lets the collider take the new shape, only on the next pass.
 * Later tests compare this with plain recalculations of the whole. Time has to be stepped before a
 * pass, as the push scales with the frame time.
 */
#include "gameplay/dig/MeshDeformer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/geometry/MeshShapes.h"
#include "platform/math/Math.h"
#include "platform/math/Matrix4x4.h"
#include "platform/physics/BoxCollider.h"
#include "tests/gameplay/dig/DigWorld.h"
#include "tests/platform/math/MathTestSupport.h"

namespace {

using bt::Vector3;

// The reach of a pass measured horizontally; the push fades from full at its centre to nothing at
// this distance.
constexpr float Radius = 2.3f;
const Vector3 Down = Vector3::Down();

// Both records add up over all passes and all mounds of one test, so a test that starts a second
// count has to clear them first.
class MeshDeformerTest : public DigWorld {
protected:
    // One pass of a machine at `point` (strength 5 unless told: a push of 5 with no hardness), counting
    // what it reports.
    void Pass(MeshDeformer& deformer, Vector3 point, float strength = 5.0f, float speed = 10.0f) {
        deformer.Deform(
            {}, point, Radius, strength, Down, speed, [this](Vector3 at) { completed.push_back(at); },
            [this] { ++failed; });
    }
    std::vector<Vector3> completed;
    int failed = 0;
};

// The height is 1 - power * falloff * step. Power is strength less hardness but at least 3,
// falloff is 1 - offset / Radius, and step is speed * 0.02 held between 0 and 1. Strength 5,
// hardness 1, offset 0 and speed 10 give 4 * 1 * 0.2 = 0.8, so the vertex ends at 0.2.
struct PushCase {
    const char* what;
    float offset;  // horizontal distance of the vertex from the machine
    float strength;
    float hardness;
    float speed;
    float height;  // of the vertex after one 0.02 s pass, from 1
};

class MeshDeformerPushTest : public MeshDeformerTest, public testing::WithParamInterface<PushCase> {};

TEST_P(MeshDeformerPushTest, OnePassMovesAVertexByPowerTimesFalloffTimesSpeedTimesTheStep) {
    const PushCase& c = GetParam();
    MeshDeformer& deformer = Mound({{c.offset, 1, 0}});
    deformer.hardness = c.hardness;
    StepTime();
    // The machine's own height does not matter: distances are horizontal.
    Pass(deformer, {0, 7, 0}, c.strength, c.speed);
    EXPECT_NEAR(deformer.vertices[0].y, c.height, 1e-5f);
    EXPECT_NEAR(deformer.mesh->Vertices()[0].y, c.height, 1e-5f) << "written into the mesh";
    EXPECT_FLOAT_EQ(deformer.vertices[0].x, c.offset) << "straight down";
}

// At half the radius the push is 4 * 0.5 * 0.2 = 0.4, leaving 0.6. Speed 100 would make a step of
// 2, which is held at 1, so the vertex sinks by 4 to -3. Tests are named by index because gtest
// takes no spaces or punctuation in names.
INSTANTIATE_TEST_SUITE_P(
    Cases, MeshDeformerPushTest,
    testing::Values(PushCase{"right under it: the full push of 4, a fifth of it", 0, 5, 1, 10, 0.2f},
                    PushCase{"strength less hardness below 3 still pushes with 3", 0, 3, 1, 10, 0.4f},
                    PushCase{"hardness above strength: 3 as well", 0, 10, 20, 10, 0.4f},
                    PushCase{"half the radius away: half the push", Radius / 2, 5, 1, 10, 0.6f},
                    PushCase{"just outside the radius: untouched", Radius + 0.01f, 5, 1, 10, 1.0f},
                    PushCase{"a speed past one step is the whole push", 0, 5, 1, 100, -3.0f},
                    PushCase{"no speed: no move", 0, 5, 1, 0, 1.0f}),
    [](const testing::TestParamInfo<PushCase>& info) { return "Case" + std::to_string(info.index); });

TEST_F(MeshDeformerTest, PushesInTheWorldAndKeepsTheVertexInTheMoundsOwnSpace) {
    // Local (0, 0.5, 0) of a mound at x 5 scaled by 2 stands at world (5, 1, 0).
    MeshDeformer& deformer = Mound({{0, 0.5f, 0}}, {}, {5, 0, 0}, {2, 2, 2});
    deformer.hardness = 1;
    StepTime();
    // The world height falls by 4 * 0.2 from 1 to 0.2, which is 0.1 in a space scaled by 2.
    // Pushing the local height itself would give 0.5 - 0.8 = -0.3.
    Pass(deformer, {5, 0, 0});
    EXPECT_TRUE(bt::Near(deformer.vertices[0], Vector3{0, 0.1f, 0})) << "world height 0.2";
}

TEST_F(MeshDeformerTest, OnlyCandidatesWithin15UnitsOfTheLastRefreshArePushed) {
    MeshDeformer& deformer = Mound({{14.9f, 1, 0}, {15.1f, 1, 0}, {0, 0, 0}});
    EXPECT_EQ(deformer.verticeIndexs, (std::vector<int>{0, 1})) << "the one on the ground never counts";
    StepTime();
    // A radius of 100 reaches all three vertices, so only the candidate range can keep the second
    // one still. Both callbacks are empty, which Deform has to accept.
    deformer.Deform({}, {}, 100.0f, 5, Down, 10, {}, {});
    EXPECT_LT(deformer.vertices[0].y, 1.0f);
    EXPECT_FLOAT_EQ(deformer.vertices[1].y, 1.0f);
    EXPECT_EQ(deformer.useVerticeIndexs, (std::vector<int>{0}));
}

TEST_F(MeshDeformerTest, TheCandidatesFollowTheMachineAtMostEveryTwoSecondsOfFrames) {
    MeshDeformer& deformer = Mound({{0, 1, 0}, {30, 1, 0}});
    StepTime();
    Pass(deformer, {0, 0, 0});
    EXPECT_FLOAT_EQ(deformer.ti, 0.0f) << "the first pass refreshes";
    // Frames alone move ti on, with no pass in between: 50 of them make 1 s, and the 51 further
    // down bring it to 2.02 s, just over the interval.
    RunFrames(50, 0.02f);  // 1 s
    Pass(deformer, {30, 0, 0});
    EXPECT_FLOAT_EQ(deformer.vertices[1].y, 1.0f) << "still digging among the old candidates";
    RunFrames(51, 0.02f);
    ASSERT_GE(deformer.ti, MeshDeformer::RefreshInterval);
    Pass(deformer, {30, 0, 0});
    EXPECT_LT(deformer.vertices[1].y, 1.0f);
    EXPECT_EQ(deformer.useVerticeIndexs, (std::vector<int>{1}));
}

// A piece is finished when the running count exceeds count, and the count then starts again from
// 0. With count 4, every fifth sinking vertex finishes one: 10 vertices give 2 pieces with 0 left,
// 9 give 1 piece with 4 left.
struct CountCase {
    int count;
    int sinking;  // vertices crossing below ground in one pass
    int pieces;
    int left;  // curCount afterwards
};

class MeshDeformerCountTest : public MeshDeformerTest, public testing::WithParamInterface<CountCase> {};

TEST_P(MeshDeformerCountTest, EveryCountPlusOnethSinkingCompletes) {
    const CountCase& c = GetParam();
    // The whole pile lies right under the machine at height 0.1, and a push of 5 * 0.2 = 1 takes
    // each vertex to -0.9, so all of them cross the ground in the same pass.
    MeshDeformer& deformer = Mound(Pile(c.sinking, 0.1f, {1, 0, 1}));
    deformer.count = c.count;
    StepTime();
    Pass(deformer, {1, 0, 1});
    EXPECT_EQ(static_cast<int>(completed.size()), c.pieces);
    EXPECT_EQ(deformer.curCount, c.left);
    for (const Vector3& at : completed)
        EXPECT_TRUE(bt::Near(at, Vector3{1, 0.1f - 1.0f, 1})) << "where it sank to";
}

INSTANTIATE_TEST_SUITE_P(Counts, MeshDeformerCountTest,
                         testing::Values(CountCase{0, 10, 10, 0}, CountCase{4, 10, 2, 0},
                                         CountCase{4, 9, 1, 4}, CountCase{4, 4, 0, 4}));

TEST_F(MeshDeformerTest, ASunkVertexCountsAtOnceAndLeavesTheListsAndTheColliderOnTheNextPass) {
    // The 250 vertices at x 20 are out of the machine's reach and stay up. They keep the mound
    // above the 200 vertices below which a pass reports failure, so only the last vertex is dug.
    std::vector<Vector3> vertices = Pile(250, 3.0f, {20, 0, 0});
    vertices.push_back({0, 0.5f, 0});
    MeshDeformer& deformer = Mound(vertices);
    bt::MeshCollider& collider = *deformer.meshCollider;
    const float floor = collider.GetBounds().Min().y;
    StepTime();
    // The single low vertex goes from 0.5 to -0.5 and is reported at once. It stays listed because
    // a pass drops only what it finds already below ground.
    Pass(deformer, {0, 0, 0});
    EXPECT_EQ(completed.size(), 1u);
    EXPECT_EQ(deformer.verticeIndexs.size(), 251u) << "still listed";
    EXPECT_FLOAT_EQ(collider.GetBounds().Min().y, floor)
        << "no vertex dropped, so the collider keeps its shape";

    // This pass finds the vertex below ground, takes it out of both lists and, having dropped
    // something, gives the collider the current mesh.
    Pass(deformer, {0, 0, 0});
    EXPECT_EQ(completed.size(), 1u) << "a sunk vertex is not pushed again";
    EXPECT_EQ(deformer.verticeIndexs.size(), 250u);
    EXPECT_TRUE(deformer.useVerticeIndexs.empty());
    EXPECT_NEAR(collider.GetBounds().Min().y, 0.5f - 1.0f, 1e-5f) << "it took the new shape";
    EXPECT_EQ(failed, 0);
}

// A pass drops only heights below 0, while a refresh also drops 0 itself. The two mounds take one
// of these ways each from the same start.
TEST_F(MeshDeformerTest, AVertexExactlyOnTheGroundIsStillPushedUntilARefreshDropsIt) {
    // A push of 4 at a quarter step takes height 1 to exactly 0.
    auto sinkToZero = [this](MeshDeformer& deformer) {
        deformer.hardness = 1;
        StepTime();
        // The step is 12.5 * 0.02 = 0.25, and 1 - 4 * 0.25 is exactly 0, so the check below can
        // compare without a tolerance.
        Pass(deformer, {}, 5.0f, 12.5f);
        ASSERT_EQ(deformer.vertices[0].y, 0.0f);
        EXPECT_TRUE(completed.empty()) << "0 is not below ground";
    };
    MeshDeformer& pushed = Mound({{0, 1, 0}});
    sinkToZero(pushed);
    Pass(pushed, {});
    EXPECT_LT(pushed.vertices[0].y, 0.0f);
    EXPECT_EQ(completed.size(), 1u);

    // The first mound's finished piece is still recorded, and sinkToZero expects an empty list.
    completed.clear();
    MeshDeformer& refreshed = Mound({{0, 1, 0}});
    sinkToZero(refreshed);
    // Makes the refresh due in the next pass without running two seconds of frames.
    refreshed.ti = MeshDeformer::RefreshInterval;
    Pass(refreshed, {});
    EXPECT_TRUE(refreshed.verticeIndexs.empty());
    EXPECT_EQ(refreshed.vertices[0].y, 0.0f);
}

TEST_F(MeshDeformerTest, NormalsFollowTheShapeOnePassBehind) {
    // A small fan around a peak that sinks a bit every pass.
    const std::vector<Vector3> start{{0, 1, 0}, {-1, 0.5f, -1}, {-1, 0.5f, 1}, {1, 0.5f, 1}, {1, 0.5f, -1}};
    MeshDeformer& deformer = Mound(start, {1, 0, 2, 2, 0, 3, 3, 0, 4, 4, 0, 1});
    bt::Mesh shape = *deformer.mesh;
    // Takes the mesh by value, so recalculating does not touch the deformer's own mesh when that
    // is passed in.
    auto normalsOf = [](bt::Mesh mesh) {
        mesh.RecalculateNormals();
        return mesh.Normals();
    };
    StepTime();
    // The peak sinks by 5 * 0.02 = 0.1 while the corners, 1.41 away, sink by about 0.04. The
    // slopes therefore change with each pass, so normals of the old and the new shape can be told
    // apart.
    Pass(deformer, {}, 5.0f, 1.0f);
    EXPECT_EQ(deformer.mesh->Normals(), normalsOf(shape)) << "the shape before the pass";
    shape = *deformer.mesh;
    Pass(deformer, {}, 5.0f, 1.0f);
    EXPECT_EQ(deformer.mesh->Normals(), normalsOf(shape));
    EXPECT_NE(deformer.mesh->Normals(), normalsOf(*deformer.mesh));

    deformer.recalculateNormals = false;
    const std::vector<Vector3> kept = deformer.mesh->Normals();
    Pass(deformer, {}, 5.0f, 1.0f);
    EXPECT_EQ(deformer.mesh->Normals(), kept);
}

// The deformer may redo just the triangles a pass has touched, but the result must equal a full
// recalculation bit for bit, so normals, bounds and ray distances are compared without a
// tolerance.
TEST_F(MeshDeformerTest, PassesThatRedoOnlyWhatMovedLeaveTheMeshAndColliderAsWorkingThemOutWhole) {
    // A rough mound the machine crosses pass by pass, sinking vertices and dropping them on the way.
    const bt::Mesh start = bt::MakeMesh(bt::MoundShape{2.5f, 1.6f, 10, 24, 0.12f, 3});
    MeshDeformer& deformer = Mound(start.Vertices(), start.Triangles());
    bt::GameObject& copyObject = world.CreateObject("Whole");
    copyObject.SetLayer(Layer::Dig);
    // The reference collider, which is given the complete mesh each time and so never depends on
    // what earlier passes left behind.
    bt::MeshCollider& whole = copyObject.AddComponent<bt::MeshCollider>();
    whole.SetMesh(start);
    StepTime();
    for (int pass = 0; pass < 120; ++pass) {
        // Copied ahead of the pass, because the normals a pass writes belong to the shape it
        // started from.
        bt::Mesh before = *deformer.mesh;
        const size_t above = deformer.verticeIndexs.size();
        // Runs from -2 to just short of 2 over the 120 passes, while z follows at 0.3 of it, so
        // the machine crosses the mound at a slant.
        const float along = -2.0f + 4.0f * static_cast<float>(pass) / 120.0f;
        Pass(deformer, {along, 0, 0.3f * along}, 5.0f, 4.0f);
        // Still the setting this pass ran with; the line below changes it for the next one. Passes
        // 41 to 61 therefore run without normals, and pass 62 has to catch up on everything that
        // moved meanwhile.
        if (deformer.recalculateNormals) {
            before.RecalculateNormals();
            ASSERT_EQ(deformer.mesh->Normals(), before.Normals()) << "pass " << pass;
        }
        // Off for a stretch: the normals skipped then are made up for when they come back.
        deformer.recalculateNormals = pass < 40 || pass > 60;
        // The collider takes the shape in passes that drop vertices.
        if (deformer.verticeIndexs.size() < above) whole.SetMesh(*deformer.mesh);
        const bt::Bounds box = deformer.meshCollider->GetBounds();
        ASSERT_EQ(box.Min(), whole.GetBounds().Min()) << "pass " << pass;
        ASSERT_EQ(box.Max(), whole.GetBounds().Max()) << "pass " << pass;
        // Eleven rays straight down along a slanting line. Bounds alone would miss a wrong
        // triangle inside the mound, which the hit distances show.
        for (float x = -2.5f; x <= 2.5f; x += 0.5f) {
            const bt::Ray down{{x, 5, 0.2f * x}, bt::Vector3::Down()};
            bt::RaycastHit fromDug, fromWhole;
            const bool hitDug = deformer.meshCollider->Raycast(down, fromDug, 10.0f);
            ASSERT_EQ(hitDug, whole.Raycast(down, fromWhole, 10.0f)) << "pass " << pass << ", x " << x;
            if (hitDug) {
                EXPECT_EQ(fromDug.distance, fromWhole.distance);
            }
        }
    }
    EXPECT_GT(completed.size(), 20u) << "the machine really dug";
}

// The passes as a walk over every candidate in list order, the way the deformer must behave
// however it finds the few it pushes.
struct PlainDigger {
    // Taken once at the start, so the comparison holds only while the mound is not moved, turned
    // or scaled.
    bt::Matrix4x4 toWorld, toLocal;
    std::vector<Vector3> vertices;
    std::vector<int> above, candidates;
    int count = 0, curCount = 0;
    std::vector<Vector3> completed;

    // Gives the vertex the height of the point before measuring, which leaves the horizontal
    // distance.
    static float Across(Vector3 v, Vector3 p) { return Vector3::Distance({v.x, p.y, v.z}, p); }
    // Weeds out the list of vertices above ground first and fills the candidates from what
    // remains, in the same order. Here height 0 counts as sunk, unlike in Pass.
    void Refresh(Vector3 point) {
        std::erase_if(above, [&](int i) { return toWorld.MultiplyPoint3x4(vertices[size_t(i)]).y <= 0; });
        candidates.clear();
        for (int i : above)
            if (Across(toWorld.MultiplyPoint3x4(vertices[size_t(i)]), point) <= MeshDeformer::CandidateRange)
                candidates.push_back(i);
    }
    // Power is the push after hardness, and step the share of it made in this pass, already held
    // between 0 and 1 by the caller.
    void Pass(Vector3 point, float power, float step) {
        // The index moves on only for a candidate that stays. Erasing shifts the next one into
        // place k, and stepping on would skip it.
        for (size_t k = 0; k < candidates.size();) {
            const int i = candidates[k];
            const Vector3 w = toWorld.MultiplyPoint3x4(vertices[size_t(i)]);
            if (w.y < 0) {
                candidates.erase(candidates.begin() + std::ptrdiff_t(k));
                std::erase(above, i);
                continue;
            }
            ++k;
            const float d = Across(w, point);
            if (d > Radius) continue;
            const Vector3 goal = w + Down * power * (d == 0 ? 1 : 1 - d / Radius);
            const Vector3 pushed = w + (goal - w) * step;
            vertices[size_t(i)] = toLocal.MultiplyPoint3x4(pushed);
            // The count goes up only for a vertex that ends below ground, and as such a vertex is
            // dropped before it can be pushed again, it counts once. The order of the walk decides
            // which vertex finishes a piece, so it has to be kept.
            if (pushed.y < 0 && ++curCount > count) {
                completed.push_back(pushed);
                curCount = 0;
            }
        }
    }
};

TEST_F(MeshDeformerTest, PassesMoveWhatAWalkOverEveryCandidateMovesInTheSameOrder) {
    // A turned, scaled mound the machine wanders over, across cell borders, with refreshes between.
    const bt::Mesh start = bt::MakeMesh(bt::MoundShape{3.0f, 1.6f, 14, 36, 0.12f, 5});
    MeshDeformer& deformer = Mound(start.Vertices(), start.Triangles(), {0.37f, 0, -0.61f}, {1.1f, 0.9f, 1.2f});
    // A turn about the upright axis leaves all heights as they were, so the list made by Init
    // still holds. It has to come before the matrices are copied for the plain walk.
    deformer.GetTransform().SetEulerAngles({0, 33, 0});
    deformer.count = 4;
    // Starts without candidates; the refresh at pass 0 fills them before the first walk.
    PlainDigger plain{deformer.GetTransform().LocalToWorld(), deformer.GetTransform().WorldToLocal(),
                      deformer.vertices, deformer.verticeIndexs, {}, deformer.count, 0, {}};
    StepTime();
    for (int pass = 0; pass < 300; ++pass) {
        const float t = static_cast<float>(pass) * 0.05f;
        const Vector3 point{2.2f * std::sin(t), 0, 1.7f * std::cos(1.3f * t)};
        if (pass % 50 == 0) {
            // No frames run between these passes, so ti would not grow by itself. Setting it makes
            // both sides refresh at the same passes and around the same point.
            deformer.ti = MeshDeformer::RefreshInterval;
            plain.Refresh(point);
        }
        Pass(deformer, point, 5.0f, 4.0f);
        // With no hardness the power is the full strength of 5, and the step is 4 * 0.02 = 0.08.
        plain.Pass(point, 5.0f, bt::Math::Clamp01(4.0f * bt::Clock::FixedStep));
        ASSERT_EQ(deformer.vertices, plain.vertices) << "pass " << pass;
        ASSERT_EQ(deformer.useVerticeIndexs, plain.candidates) << "pass " << pass;
        ASSERT_EQ(deformer.verticeIndexs, plain.above) << "pass " << pass;
    }
    EXPECT_EQ(completed, plain.completed);
    EXPECT_GT(completed.size(), 50u) << "the machine really dug";
}

TEST_F(MeshDeformerTest, FewerThan200VerticesAboveGroundFailEveryPass) {
    // The limit from both sides: 199 fails and 200 does not. The piles stand at x 50, out of
    // reach, so no pass changes the number.
    for (int above : {199, 200}) {
        failed = 0;
        MeshDeformer& deformer = Mound(Pile(above, 1.0f, {50, 0, 0}));
        StepTime();
        for (int pass = 0; pass < 3; ++pass) Pass(deformer, {});
        EXPECT_EQ(failed, above < 200 ? 3 : 0) << above << " above ground";
        deformer.Deform({}, {}, Radius, 5, Down, 10, {}, {});  // no actions: nothing to call
    }
}

TEST_F(MeshDeformerTest, WithoutCollisionDetectionTheColliderKeepsItsShape) {
    std::vector<Vector3> vertices = Pile(200, 3.0f, {20, 0, 0});
    vertices.push_back({0, 0.5f, 0});
    MeshDeformer& deformer = Mound(vertices);
    deformer.collisionDetection = false;
    const float floor = deformer.meshCollider->GetBounds().Min().y;
    StepTime();
    Pass(deformer, {});
    // The second pass drops the vertex sunk by the first, which is when the collider would
    // otherwise take the new shape.
    Pass(deformer, {});
    EXPECT_EQ(deformer.verticeIndexs.size(), 200u);
    EXPECT_FLOAT_EQ(deformer.meshCollider->GetBounds().Min().y, floor);
}

TEST_F(MeshDeformerTest, DeformBoxFlattensWhatIsInsideTheBoxToBelowGround) {
    MeshDeformer& deformer = Mound({{0, 1, 0}, {0.4f, 2, 0.4f}, {3, 1, 0}}, {}, {1, 0, 0});
    bt::GameObject& cutter = world.CreateObject("Cutter");
    cutter.GetTransform().SetPosition({1, 1, 0});
    auto& box = cutter.AddComponent<bt::BoxCollider>();
    // Centred at (1, 1, 0), the box covers x 0 to 2 and z -1 to 1. The mound stands at x 1, so its
    // vertices are at world x 1, 1.4 and 4, and the last one is outside.
    box.size = {2, 4, 2};
    deformer.recalculateNormals = false;  // flattening recalculates them anyway
    deformer.DeformBox(box);
    EXPECT_TRUE(bt::Near(deformer.vertices[0], Vector3{0, -1, 0}));
    EXPECT_TRUE(bt::Near(deformer.vertices[1], Vector3{0.4f, -1, 0.4f}));
    EXPECT_TRUE(bt::Near(deformer.vertices[2], Vector3{3, 1, 0}));
    EXPECT_EQ(deformer.mesh->Normals().size(), 3u);
    EXPECT_NEAR(deformer.meshCollider->GetBounds().Min().y, -1.0f, 1e-5f);
}

TEST_F(MeshDeformerTest, AMoundWithoutMeshFilterIsReportedAndDigsNothing) {
    bt::GameObject& bare = world.CreateObject("Bare");
    MeshDeformer& deformer = bare.AddComponent<MeshDeformer>();
    deformer.Init();
    EXPECT_EQ(LinesWith("MeshDeformer on Bare: no MeshFilter"), 1);
    EXPECT_EQ(LinesWith("MeshDeformer on Bare: no MeshCollider"), 1);
    StepTime();
    // The missing mesh counts as 0 vertices, fewer than 200, so the pass has to report failure
    // without touching a mesh or collider.
    Pass(deformer, {});
    EXPECT_EQ(failed, 1) << "nothing above ground";
}

}  // namespace
