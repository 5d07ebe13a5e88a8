#include "gameplay/dig/MeshDeformer.h"

#include <algorithm>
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
        vertices[static_cast<size_t>(index)] = toLocal.MultiplyPoint3x4(moved);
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
        vertex = toLocal.MultiplyPoint3x4(world);
    }
    Apply(true, true);
}

bt::Vector3 MeshDeformer::WorldVertex(int index) const {
    return GetTransform().TransformPoint(vertices[static_cast<size_t>(index)]);
}

void MeshDeformer::Apply(bool normals, bool refreshCollider) {
    if (!mesh) return;
    // Before the new vertices go in: the normals follow one pass behind the shape.
    if (normals) mesh->RecalculateNormals();
    mesh->SetVertices(vertices);
    bt::MeshCollider* collider = meshCollider.Get();
    if (!refreshCollider || !collider) return;
    collider->ClearMesh();
    collider->SetMesh(*mesh);
}
