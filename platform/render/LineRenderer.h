#pragma once
// A line through a list of points, drawn as a flat ribbon turned to face the camera: `startWidth`
// across at the first point, `endWidth` at the last (world units, shared out by length), in one
// colour. Points are in the object's local space unless `useWorldSpace`; `loop` joins the last point
// back to the first (from three points up). The ribbon is a mesh of the line's own in world space, rebuilt only when the
// points, the widths, the transform or the view changed. A line of fewer than two points shows
// nothing.
#include <span>
#include <vector>

#include "platform/core/Component.h"
#include "platform/geometry/Mesh.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"
#include "platform/render/RenderTypes.h"

namespace bt {

// Where the ribbon is seen from: it turns its face to the camera's position, or against the view
// direction for an orthographic camera.
struct LineView {
    Vector3 position;
    Vector3 direction = Vector3::Forward();
    bool orthographic = false;

    friend bool operator==(const LineView&, const LineView&) = default;
};

class LineRenderer : public Component {
public:
    bool useWorldSpace = false;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color color = Color::White();
    bool loop = false;

    int PositionCount() const { return static_cast<int>(positions.size()); }
    // New points start at the origin; a smaller count drops the last ones.
    void SetPositionCount(int count);
    // An index outside the line is logged with the object's path and changes nothing.
    void SetPosition(int index, Vector3 position);
    // The line becomes these points, as many as there are.
    void SetPositions(std::span<const Vector3> values);
    // The origin, logged, for an index outside the line.
    Vector3 GetPosition(int index) const;

    // The ribbon seen from `view`, brought up to date first.
    const Mesh& Ribbon(const LineView& view);

private:
    friend void ::RegisterRenderTypes();

    // What the ribbon was last built from.
    struct Built {
        std::vector<Vector3> positions;
        Matrix4x4 model = Matrix4x4::Identity();
        LineView view;
        float startWidth = 0.0f;
        float endWidth = 0.0f;
        bool loop = false;
        bool useWorldSpace = false;
        bool valid = false;
    };

    bool InRange(int index, const char* what) const;
    bool Changed(const Matrix4x4& model, const LineView& view) const;
    void Build(const Matrix4x4& model, const LineView& view);

    std::vector<Vector3> positions;
    Built built;
    Mesh ribbon;
    // Reused by every rebuild.
    std::vector<Vector3> points;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<int> triangles;
};

}  // namespace bt
