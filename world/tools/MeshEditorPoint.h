#pragma once
// One vertex handle of a ModelMeshEditor: when it is moved it tells its editor where its key's
// vertices now are.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Vector3.h"

class ModelMeshEditor;

class MeshEditorPoint : public bt::Component {
public:
    // The vertex position it stands for, as the editor keys it.
    std::string key;
    bt::Handle<ModelMeshEditor> editor;

    // Takes its place as the handle of `key`; the place it starts at counts as unmoved.
    void Attach(ModelMeshEditor& owner, std::string pointKey);

protected:
    void OnFrame() override;

private:
    bt::Vector3 lastPosition;
};
