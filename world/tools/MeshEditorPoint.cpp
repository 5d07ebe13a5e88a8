/*
 * Polls the world position each frame and reports a change to the editor as a local position under
 * the unchanged key. Moving the model itself therefore also triggers a report.
 */
#include "world/tools/MeshEditorPoint.h"

#include <utility>

#include "platform/core/Transform.h"
#include "world/tools/ModelMeshEditor.h"

void MeshEditorPoint::Attach(ModelMeshEditor& owner, std::string pointKey) {
    editor = &owner;
    key = std::move(pointKey);
    lastPosition = GetTransform().Position();
}

void MeshEditorPoint::OnFrame() {
    const bt::Vector3 position = GetTransform().Position();
    if (position == lastPosition) return;
    lastPosition = position;
    if (ModelMeshEditor* owner = editor.Get()) owner->MovePoint(key, GetTransform().LocalPosition());
}
