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

void EraseFirst(std::vector<int>& list, int value) {
    if (auto it = std::find(list.begin(), list.end(), value); it != list.end()) list.erase(it);
}

}  // namespace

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
    for (IndexSet* set : {&moved, &movedSinceNormals, &movedSinceCollider, &normalsToRedo}) set->Reset(vertexCount);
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
    for (size_t v = 0; v < static_cast<size_t>(vertexCount); ++v) facesStart[v + 1] += facesStart[v];
    faces.resize(static_cast<size_t>(facesStart.back()));
    std::vector<int> next(facesStart.begin(), facesStart.end() - 1);
    for (size_t i = 0; i + 2 < triangles.size(); i += 3)
        if (valid(i))
            for (size_t k = i; k < i + 3; ++k)
                faces[static_cast<size_t>(next[static_cast<size_t>(triangles[k])]++)] = static_cast<int>(i / 3);
}

void MeshDeformer::OnFrame() {
    ti += GetGameObject().GetWorld().GetClock().DeltaTime();
}

void MeshDeformer::UpdateUseVerticeIndexs(bt::Vector3 point) {
    useVerticeIndexs.clear();
    for (size_t k = 0; k < verticeIndexs.size();) {
        const bt::Vector3 world = WorldVertex(verticeIndexs[k]);
        if (world.y <= 0.0f) {
            verticeIndexs.erase(verticeIndexs.begin() + static_cast<std::ptrdiff_t>(k));
            continue;
        }
        if (HorizontalDistance(world, point) <= CandidateRange) useVerticeIndexs.push_back(verticeIndexs[k]);
        ++k;
    }
}

void MeshDeformer::Deform(bt::Vector3 /*center*/, bt::Vector3 point, float radius, float strength,
                          bt::Vector3 direction, float deformSpeed, const CompleteAction& OnCompleteDeform,
                          const FailAction& OnFailDeform) {
    if (ti >= RefreshInterval) {
        UpdateUseVerticeIndexs(point);
        ti = 0.0f;
    }
    const bt::Matrix4x4 toWorld = GetTransform().LocalToWorld();
    const bt::Matrix4x4 toLocal = GetTransform().WorldToLocal();
    const float dt = GetGameObject().GetWorld().GetClock().DeltaTime();
    const float step = bt::Math::Clamp01(deformSpeed * dt);
    const float power = std::max(strength - hardness, MinPower);
    int removed = 0;
    for (size_t k = 0; k < useVerticeIndexs.size();) {
        const int index = useVerticeIndexs[k];
        const bt::Vector3 world = toWorld.MultiplyPoint3x4(vertices[static_cast<size_t>(index)]);
        // Sunk in an earlier pass: it leaves both lists now.
        if (world.y < 0.0f) {
            useVerticeIndexs.erase(useVerticeIndexs.begin() + static_cast<std::ptrdiff_t>(k));
            EraseFirst(verticeIndexs, index);
            ++removed;
            continue;
        }
        ++k;
        const float d = HorizontalDistance(world, point);
        if (d > radius) continue;
        const float falloff = d == 0.0f ? 1.0f : 1.0f - d / radius;
        const bt::Vector3 goal = world + direction * power * falloff;
        const bt::Vector3 moved = world + (goal - world) * step;
        Move(index, toLocal.MultiplyPoint3x4(moved));
        if (moved.y < 0.0f && ++curCount > count) {
            if (OnCompleteDeform) OnCompleteDeform(moved);
            curCount = 0;
        }
    }
    Apply(recalculateNormals, removed > 0 && collisionDetection);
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
        collider->MoveVertices(mesh->Vertices(), movedSinceCollider.List());
    }
    movedSinceCollider.Clear();
}

void MeshDeformer::RefreshNormals() {
    const std::vector<bt::Vector3>& shape = mesh->Vertices();
    const std::vector<int>& triangles = mesh->Triangles();
    // Twice the triangle's area long, as Mesh::RecalculateNormals weighs it.
    auto faceNormal = [&](int face) {
        const int* corner = &triangles[static_cast<size_t>(face) * 3];
        const bt::Vector3 a = shape[static_cast<size_t>(corner[0])];
        return bt::Vector3::Cross(shape[static_cast<size_t>(corner[1])] - a, shape[static_cast<size_t>(corner[2])] - a);
    };
    if (normalsWhole) {
        mesh->RecalculateNormals();
        normals = mesh->Normals();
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
    for (int face : facesToRedo.List()) {
        faceNormals[static_cast<size_t>(face)] = faceNormal(face);
        for (size_t k = 0; k < 3; ++k) normalsToRedo.Add(triangles[static_cast<size_t>(face) * 3 + k]);
    }
    for (int vertex : normalsToRedo.List()) {
        bt::Vector3 sum = bt::Vector3::Zero();
        for (int face : facesOf(vertex)) sum += faceNormals[static_cast<size_t>(face)];
        normals[static_cast<size_t>(vertex)] = sum.Normalized();
    }
    mesh->SetNormals(normals, normalsToRedo.List());
    facesToRedo.Clear();
    normalsToRedo.Clear();
    movedSinceNormals.Clear();
}
