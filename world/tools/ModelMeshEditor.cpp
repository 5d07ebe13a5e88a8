/*
 * Groups the mesh's vertices by position and keeps one draggable handle for each group. The first
 * frame copies the vertices and fills the index lists; after that Drag moves a handle, the handle
 * notices its own move and calls MovePoint, which writes the copy back to the mesh. The keys tie
 * handles to index lists and stay as they were built.
 */
#include "world/tools/ModelMeshEditor.h"

#include <cmath>
#include <cstdio>

#include "framework/Extend.h"
#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/core/Transform.h"
#include "platform/geometry/MeshFilter.h"
#include "world/tools/MeshEditorPoint.h"

std::string ModelMeshEditor::KeyOf(bt::Vector3 position) {
    char text[96];
    // %g keeps six significant digits, so (0.5, 0, -2) becomes "0.5,0,-2", and 0.12345678 and
    // 0.1234568 both give 0.123457 and share a handle.
    std::snprintf(text, sizeof text, "%g,%g,%g", static_cast<double>(position.x), static_cast<double>(position.y),
                  static_cast<double>(position.z));
    return text;
}

void ModelMeshEditor::OnFirstFrame() {
    bt::MeshFilter* filter = GetGameObject().GetComponent<bt::MeshFilter>();
    if (!filter || !filter->SharedMesh()) {
        Extend::Error("ModelMeshEditor on " + GetGameObject().Path() + ": the object has no mesh to edit");
        return;
    }
    vertices = filter->GetMesh()->Vertices();
    const auto handleTemplate = Extend::Load<bt::Template>(PointTemplate);
    if (!handleTemplate) {
        Extend::Error("ModelMeshEditor on " + GetGameObject().Path() + ": the template \"" + PointTemplate +
                      "\" is missing, so there are no handles");
        return;
    }
    lastPointScale = pointScale;
    for (int i = 0; i < static_cast<int>(vertices.size()); ++i) {
        const std::string key = KeyOf(vertices[static_cast<size_t>(i)]);
        // Only the first vertex at a position makes a handle. If three vertices meet at a corner,
        // the later two just add their indices to its list.
        auto [entry, fresh] = vertexIndices.try_emplace(key);
        entry->second.push_back(i);
        if (!fresh) continue;
        bt::GameObject* made = Extend::Instantiate(handleTemplate);
        if (!made) continue;
        MeshEditorPoint* point = made->GetComponent<MeshEditorPoint>();
        if (!point) point = &made->AddComponent<MeshEditorPoint>();
        // As a child of the model, the handle has its local position in the same space as the
        // vertices, which MovePoint relies on.
        made->GetTransform().SetParent(&GetTransform(), false);
        made->GetTransform().SetLocalPosition(vertices[static_cast<size_t>(i)]);
        made->GetTransform().SetLocalScale(bt::Vector3::One());
        // Attached after placing, because Attach records the current position as unmoved; earlier,
        // the placing itself would count as a move.
        point->Attach(*this, key);
        points.emplace_back(point);
    }
}

void ModelMeshEditor::OnFrame() {
    Drag();
    // Measured from the last applied scale, so small steps add up: from 1.0, a change to 1.05 does
    // nothing and one to 1.2 rescales the handles.
    if (std::fabs(pointScale - lastPointScale) <= 0.1f) return;
    lastPointScale = pointScale;
    for (const auto& handle : points)
        if (MeshEditorPoint* point = handle.Get()) point->GetTransform().SetLocalScale(bt::Vector3::One() * pointScale);
}

void ModelMeshEditor::Drag() {
    const bt::Input& input = bt::World::Current()->GetInput();
    const bt::Camera* camera = bt::Camera::Main();
    if (!camera || !input.PointerHeld()) {
        dragged.Reset();
        return;
    }
    const bt::Vector2 pointer = input.PointerPosition();
    if (input.PointerWentDown()) {
        // The limit shrinks with each hit, so of handles 30 and 12 pixels away the one at 12 is
        // taken. Points with no positive depth are passed over, and the depth of the chosen one is
        // kept for the whole drag.
        float nearest = GrabPixels;
        for (const auto& handle : points) {
            MeshEditorPoint* point = handle.Get();
            if (!point || !point->GetGameObject().ActiveInHierarchy()) continue;
            const bt::Vector3 screen = camera->WorldToScreenPoint(point->GetTransform().Position());
            const float distance = (bt::Vector2{screen.x, screen.y} - pointer).Magnitude();
            if (screen.z <= 0.0f || distance > nearest) continue;
            nearest = distance;
            dragged = point;
            dragDepth = screen.z;
        }
    }
    if (MeshEditorPoint* point = dragged.Get())
        point->GetTransform().SetPosition(camera->ScreenToWorldPoint({pointer.x, pointer.y, dragDepth}));
}

// The key names where the vertices started, not where they are now. Handles dragged onto the same
// spot therefore still move their own vertices apart again.
void ModelMeshEditor::MovePoint(const std::string& key, bt::Vector3 localPosition) {
    auto entry = vertexIndices.find(key);
    bt::MeshFilter* filter = GetGameObject().GetComponent<bt::MeshFilter>();
    if (entry == vertexIndices.end() || !filter) return;
    for (int index : entry->second) vertices[static_cast<size_t>(index)] = localPosition;
    const auto& mesh = filter->GetMesh();
    mesh->SetVertices(vertices);
    mesh->RecalculateNormals();
}
