#pragma once
// A vertex handle editor for the model it sits on: one handle per distinct vertex position, and
// moving a handle moves every vertex at that position.
#include <map>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Vector3.h"

class MeshEditorPoint;

class ModelMeshEditor : public bt::Component {
public:
    static constexpr const char* PointTemplate = "Prefabs/MeshEditorPoint";
    // How near a press must come to a handle on screen to take hold of it.
    static constexpr float GrabPixels = 40.0f;

    float pointScale = 1.0f;

    // "x,y,z" of a local vertex position.
    static std::string KeyOf(bt::Vector3 position);
    // Every vertex at `key` goes to `localPosition`; the normals follow.
    void MovePoint(const std::string& key, bt::Vector3 localPosition);
    const std::vector<bt::Handle<MeshEditorPoint>>& Points() const { return points; }

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    // A handle pressed on the screen follows the pointer at its depth until let go, so the editor
    // works in a running game and not only in a scene editor.
    void Drag();

    bt::Handle<MeshEditorPoint> dragged;
    float dragDepth = 0.0f;
    std::map<std::string, std::vector<int>> vertexIndices;
    std::vector<bt::Handle<MeshEditorPoint>> points;
    std::vector<bt::Vector3> vertices;
    float lastPointScale = 1.0f;
};
