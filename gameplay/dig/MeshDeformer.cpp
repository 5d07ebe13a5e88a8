/*
 * Turns each digging contact into vertex moves, worked out in world space, kept in local space and
 * written to the mesh and, in some passes, to its collider. Init has to run first: it sizes the
 * sets and builds the vertex-to-triangle table that the passes index. In Deform a due refresh
 * comes first, then noted sinkings leave the lists, then the pushes are made and Apply writes them
 * out. DeformBox goes around the candidate lists and leaves a flag for the next Deform. Moved
 * vertices stay noted across passes until the normals or the collider have used them.
 */
#include "gameplay/dig/MeshDeformer.h"

#include <algorithm>
#include <span>
#include <string>

#include "framework/Extend.h"
#include "framework/MeshExtend.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/geometry/MeshFilter.h"
#include "platform/math/Math.h"
#include "platform/math/Matrix4x4.h"

namespace {

// Distance on the ground plane: the vertex is lifted or lowered to the point's height first.
float HorizontalDistance(bt::Vector3 vertex, bt::Vector3 point) {
    return bt::Vector3::Distance({vertex.x, point.y, vertex.z}, point);
}

// A vertex's place on the ground drifts by rounding as it goes to local space and back; the cells
// near the machine are looked at this much wider.
constexpr float CellSlack = 0.01f;

}  // namespace

// Sizes every table by the mesh as it is now, so any merging has to be done before. Without a mesh
// the vertex lists stay empty and the triangle tables are not built.
void MeshDeformer::Init() {
    bt::GameObject& object = GetGameObject();
    bt::MeshFilter* filter = object.GetComponent<bt::MeshFilter>();
    mesh = filter ? filter->GetMesh() : nullptr;
    meshCollider = object.GetComponent<bt::MeshCollider>();
    if (!filter)
        Extend::Error("MeshDeformer on " + object.Path() + ": no MeshFilter; there is nothing to dig");
    if (!meshCollider && collisionDetection)
        Extend::Error("MeshDeformer on " + object.Path() +
                      ": no MeshCollider; the digging machine cannot touch it");

    vertices = mesh ? mesh->Vertices() : std::vector<bt::Vector3>();
    verticeIndexs.clear();
    // Reserved in full: the lists only ever shrink, so digging never allocates.
    verticeIndexs.reserve(vertices.size());
    useVerticeIndexs.clear();
    useVerticeIndexs.reserve(vertices.size());
    for (int i = 0; i < static_cast<int>(vertices.size()); ++i)
        if (WorldVertex(i).y > 0.0f) verticeIndexs.push_back(i);

    const int vertexCount = static_cast<int>(vertices.size());
    for (IndexSet* set : {&sank, &moved, &movedSinceNormals, &movedSinceCollider, &normalsToRedo})
        set->Reset(vertexCount);
    nearby.Reserve(vertexCount, CandidateRange);
    isCandidate.assign(vertices.size(), 0);
    lookAtEveryCandidate = false;
    normalsWhole = true;
    colliderWhole = true;
    facesStart.assign(static_cast<size_t>(vertexCount) + 1, 0);
    faces.clear();
    if (!mesh) return;
    facesToRedo.Reset(static_cast<int>(mesh->Triangles().size() / 3));
    faceNormals.assign(mesh->Triangles().size() / 3, bt::Vector3::Zero());
    // Counted, then placed: triangles RecalculateNormals skips are left out here too.
    const std::vector<int>& triangles = mesh->Triangles();
    auto valid = [&](size_t i) {
        for (size_t k = i; k < i + 3; ++k)
            if (triangles[k] < 0 || triangles[k] >= vertexCount) return false;
        return true;
    };
    for (size_t i = 0; i + 2 < triangles.size(); i += 3)
        if (valid(i))
            for (size_t k = i; k < i + 3; ++k) ++facesStart[static_cast<size_t>(triangles[k]) + 1];
    // The running total turns counts into starts: three vertices with 2, 0 and 3 corners go from
    // 0, 2, 0, 3 to 0, 2, 2, 5.
    for (size_t v = 0; v < static_cast<size_t>(vertexCount); ++v) facesStart[v + 1] += facesStart[v];
    faces.resize(static_cast<size_t>(facesStart.back()));
    // A separate cursor for each vertex leaves the starts intact. Walking the triangles in order
    // keeps each vertex's faces ascending, which fixes the order in which RefreshNormals sums
    // them.
    std::vector<int> next(facesStart.begin(), facesStart.end() - 1);
    for (size_t i = 0; i + 2 < triangles.size(); i += 3)
        if (valid(i))
            for (size_t k = i; k < i + 3; ++k)
                faces[static_cast<size_t>(next[static_cast<size_t>(triangles[k])]++)] = static_cast<int>(i / 3);
}

void MeshDeformer::OnFrame() {
    // Counts every frame, digging or not, so after a pause of RefreshInterval the next pass
    // refreshes at once. Adding a frame's time to the largest float rounds back to it, so the
    // first pass still refreshes.
    ti += GetGameObject().GetWorld().GetClock().DeltaTime();
}

void MeshDeformer::UpdateUseVerticeIndexs(bt::Vector3 point) {
    // Has to come before the list is emptied, since the list tells which flags to take back.
    for (int index : useVerticeIndexs) isCandidate[static_cast<size_t>(index)] = 0;
    useVerticeIndexs.clear();
    nearby.Clear();
    for (size_t k = 0; k < verticeIndexs.size();) {
        const bt::Vector3 world = WorldVertex(verticeIndexs[k]);
        // Height exactly 0 counts as sunk here but not in DropSunk, so such a vertex can stay
        // listed until a refresh.
        if (world.y <= 0.0f) {
            // The erase moves the next entry into place k, so k must not advance; the order of the
            // rest is kept.
            verticeIndexs.erase(verticeIndexs.begin() + static_cast<std::ptrdiff_t>(k));
            continue;
        }
        if (HorizontalDistance(world, point) <= CandidateRange) {
            useVerticeIndexs.push_back(verticeIndexs[k]);
            isCandidate[static_cast<size_t>(verticeIndexs[k])] = 1;
            nearby.Add(verticeIndexs[k], world);
        }
        ++k;
    }
    nearby.Build(point);
    nearbyToWorld = GetTransform().LocalToWorld();
    // Every candidate stands above ground now.
    sank.Clear();
    // With these two set, DropSunk finds nothing to do in the same pass and returns 0.
    lastPassToWorld = nearbyToWorld;
    lookAtEveryCandidate = false;
}

int MeshDeformer::DropSunk(const bt::Matrix4x4& toWorld) {
    // Where the area moved, or something else moved vertices, every candidate is looked at again.
    if (lookAtEveryCandidate || !(toWorld == lastPassToWorld)) {
        // The notes were judged where the area stood before; kept, they would drop vertices that a
        // raised area has brought back above ground.
        sank.Clear();
        for (int index : useVerticeIndexs)
            if (toWorld.MultiplyPoint3x4(vertices[static_cast<size_t>(index)]).y < 0.0f) sank.Add(index);
    }
    lookAtEveryCandidate = false;
    if (sank.List().empty()) return 0;
    const auto sunk = [this](int index) { return sank.Contains(index); };
    const auto removed = static_cast<int>(std::erase_if(useVerticeIndexs, sunk));
    std::erase_if(verticeIndexs, sunk);
    for (int index : sank.List()) isCandidate[static_cast<size_t>(index)] = 0;
    sank.Clear();
    return removed;
}

void MeshDeformer::Push(int index, const Pass& pass, const CompleteAction& OnCompleteDeform) {
    const bt::Vector3 world = pass.toWorld.MultiplyPoint3x4(vertices[static_cast<size_t>(index)]);
    const float d = HorizontalDistance(world, pass.point);
    if (d > pass.radius) return;
    // Halfway out, at d 1.15 of radius 2.3, the falloff is 0.5; power 3 then sets the goal 1.5
    // away, and a step of 0.1 moves the vertex 0.15. The case for d 0 keeps a radius of 0 from
    // dividing zero by zero.
    const float falloff = d == 0.0f ? 1.0f : 1.0f - d / pass.radius;
    const bt::Vector3 goal = world + pass.direction * pass.power * falloff;
    const bt::Vector3 pushed = world + (goal - world) * pass.step;
    const bt::Vector3 local = pass.toLocal.MultiplyPoint3x4(pushed);
    Move(index, local);
    // Judged as the next pass sees it, from where it is kept, so it leaves the lists exactly then.
    if (pass.toWorld.MultiplyPoint3x4(local).y < 0.0f) sank.Add(index);
    // With count 2 the first two sinkings only raise curCount to 1 and 2; the third makes it 3,
    // completes and starts over. The tally carries on from pass to pass.
    if (pushed.y < 0.0f && ++curCount > count) {
        if (OnCompleteDeform) OnCompleteDeform(pushed);
        curCount = 0;
    }
}

void MeshDeformer::Deform(bt::Vector3 /*center*/, bt::Vector3 point, float radius, float strength,
                          bt::Vector3 direction, float deformSpeed, const CompleteAction& OnCompleteDeform,
                          const FailAction& OnFailDeform) {
    if (ti >= RefreshInterval) {
        UpdateUseVerticeIndexs(point);
        ti = 0.0f;
    }
    const float dt = GetGameObject().GetWorld().GetClock().DeltaTime();
    // Strength 5 less hardness 4 leaves 1, which is raised to MinPower, 3. The step is clamped so
    // a long frame cannot carry a vertex past its goal: speed 30 over 0.05 seconds gives 1.5, cut
    // to 1.
    const Pass pass{GetTransform().LocalToWorld(),
                    GetTransform().WorldToLocal(),
                    point,
                    direction,
                    radius,
                    std::max(strength - hardness, MinPower),
                    bt::Math::Clamp01(deformSpeed * dt)};
    // Runs before the pushes, so a vertex that sank in the last pass is not pushed or counted
    // again.
    const int removed = DropSunk(pass.toWorld);
    // Pushed straight down from where the grid was built, every candidate keeps its cell.
    if (direction.x == 0.0f && direction.z == 0.0f && pass.toWorld == nearbyToWorld)
        nearby.ForEachNear(point, radius + CellSlack, [&](int index) {
            // The grid is not rebuilt when candidates drop out, so it can still offer one that has
            // left the lists; the flag filters it.
            if (isCandidate[static_cast<size_t>(index)]) Push(index, pass, OnCompleteDeform);
        });
    else
        for (int index : useVerticeIndexs) Push(index, pass, OnCompleteDeform);
    lastPassToWorld = pass.toWorld;
    Apply(recalculateNormals, removed > 0 && collisionDetection);
    // Comes after the mesh and collider are written, and in every pass while the number stays
    // under FewestVertices, so the action has to bear repeated calls.
    if (OnFailDeform && static_cast<int>(verticeIndexs.size()) < FewestVertices) OnFailDeform();
}

void MeshDeformer::DeformBox(const bt::Collider& collider) {
    const bt::Matrix4x4 toWorld = GetTransform().LocalToWorld();
    const bt::Matrix4x4 toLocal = GetTransform().WorldToLocal();
    for (bt::Vector3& vertex : vertices) {
        bt::Vector3 world = toWorld.MultiplyPoint3x4(vertex);
        if (!MeshExtend::IsPointInCollider(&collider, world)) continue;
        world.y = -1.0f;
        Move(static_cast<int>(&vertex - vertices.data()), toLocal.MultiplyPoint3x4(world));
    }
    // Move does not note sinkings, so the next pass has to find them itself. Vertices outside the
    // candidates leave verticeIndexs at the next refresh.
    lookAtEveryCandidate = true;
    Apply(true, true);
}

bt::Vector3 MeshDeformer::WorldVertex(int index) const {
    return GetTransform().TransformPoint(vertices[static_cast<size_t>(index)]);
}

void MeshDeformer::Move(int index, bt::Vector3 local) {
    vertices[static_cast<size_t>(index)] = local;
    if (mesh) moved.Add(index);
}

void MeshDeformer::Apply(bool normals, bool refreshCollider) {
    if (!mesh) return;
    // Before the new vertices go in: the normals follow one pass behind the shape.
    if (normals) RefreshNormals();
    mesh->SetVertices(vertices, moved.List());
    // Two separate sets, because normals and collider catch up in different passes and each must
    // keep what it has not yet taken.
    for (int index : moved.List()) {
        movedSinceNormals.Add(index);
        movedSinceCollider.Add(index);
    }
    moved.Clear();
    bt::MeshCollider* collider = meshCollider.Get();
    if (!refreshCollider || !collider) return;
    if (colliderWhole) {
        collider->ClearMesh();
        collider->SetMesh(*mesh);
        colliderWhole = false;
    } else {
        // The list covers every pass since the collider last took the shape; this pass's moves
        // alone would leave earlier ones out.
        collider->MoveVertices(mesh->Vertices(), movedSinceCollider.List());
    }
    movedSinceCollider.Clear();
}

void MeshDeformer::RefreshNormals() {
    const std::vector<bt::Vector3>& shape = mesh->Vertices();
    const std::vector<int>& triangles = mesh->Triangles();
    // Twice the triangle's area long, as Mesh::RecalculateNormals weighs it.
    auto faceNormal = [&](int face) {
        // Called only for faces listed in `faces`, whose corners Init has checked against the
        // vertex count.
        const int* corner = &triangles[static_cast<size_t>(face) * 3];
        const bt::Vector3 a = shape[static_cast<size_t>(corner[0])];
        return bt::Vector3::Cross(shape[static_cast<size_t>(corner[1])] - a, shape[static_cast<size_t>(corner[2])] - a);
    };
    if (normalsWhole) {
        mesh->RecalculateNormals();
        normals = mesh->Normals();
        // A face is listed once per corner, so it may be worked out up to three times with the
        // same result; triangles left out by Init keep a zero normal.
        for (int face : faces) faceNormals[static_cast<size_t>(face)] = faceNormal(face);
        normalsWhole = false;
        movedSinceNormals.Clear();
        return;
    }
    if (movedSinceNormals.List().empty()) return;
    auto facesOf = [this](int vertex) {
        const auto first = static_cast<size_t>(facesStart[static_cast<size_t>(vertex)]);
        const auto end = static_cast<size_t>(facesStart[static_cast<size_t>(vertex) + 1]);
        return std::span<const int>(faces).subspan(first, end - first);
    };
    // A moved vertex changes the faces it is a corner of, and so the normals of all their corners.
    for (int vertex : movedSinceNormals.List())
        for (int face : facesOf(vertex)) facesToRedo.Add(face);
    // All changed face normals have to be in place before the sums below, as one vertex can draw
    // on several of them.
    for (int face : facesToRedo.List()) {
        faceNormals[static_cast<size_t>(face)] = faceNormal(face);
        for (size_t k = 0; k < 3; ++k) normalsToRedo.Add(triangles[static_cast<size_t>(face) * 3 + k]);
    }
    for (int vertex : normalsToRedo.List()) {
        bt::Vector3 sum = bt::Vector3::Zero();
        // Unchanged faces count too, from the stored values: a vertex with six faces, two of them
        // changed, adds four old normals and two new ones.
        for (int face : facesOf(vertex)) sum += faceNormals[static_cast<size_t>(face)];
        normals[static_cast<size_t>(vertex)] = sum.Normalized();
    }
    mesh->SetNormals(normals, normalsToRedo.List());
    facesToRedo.Clear();
    normalsToRedo.Clear();
    movedSinceNormals.Clear();
}
