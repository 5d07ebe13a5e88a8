/*
 * Keeps the points of a line and turns them into a camera-facing ribbon mesh when one is asked
 * for. The setters change only the points; Ribbon compares the present state with the copy taken
 * at the last build and rebuilds when something differs. The setters also hold the point limit,
 * which Build relies on to stay within the vertices a mesh may have.
 */
#include "platform/render/LineRenderer.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/geometry/MeshShapes.h"
#include "platform/log/Log.h"
#include "platform/math/Math.h"

namespace bt {

namespace {

// Two vertices a point, and a loop repeats its first point at the end.
constexpr int MaxPositions = MaxMeshVertices / 2 - 1;

}  // namespace

void LineRenderer::SetPositionCount(int count) {
    // A refused count leaves the points alone, so a caller that goes on with its own count gets a
    // warning from InRange for each index past the end.
    if (count >= 0 && count <= MaxPositions) {
        positions.resize(static_cast<size_t>(count));
        return;
    }
    Log::Warning("LineRenderer on " + GetGameObject().Path() + ": positionCount " + std::to_string(count) +
                 " is outside 0 to " + std::to_string(MaxPositions) + "; the line keeps its " +
                 std::to_string(positions.size()) + " points");
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (InRange(index, "is ignored")) positions[static_cast<size_t>(index)] = position;
}

void LineRenderer::SetPositions(std::span<const Vector3> values) {
    if (values.size() <= static_cast<size_t>(MaxPositions)) {
        positions.assign(values.begin(), values.end());
        return;
    }
    Log::Warning("LineRenderer on " + GetGameObject().Path() + ": " + std::to_string(values.size()) +
                 " points are more than the " + std::to_string(MaxPositions) + " a line may have; they are ignored");
}

Vector3 LineRenderer::GetPosition(int index) const {
    return InRange(index, "reads as the origin") ? positions[static_cast<size_t>(index)] : Vector3::Zero();
}

// `what` finishes the warning with what the caller does instead, so a read and a write each tell
// their own outcome.
bool LineRenderer::InRange(int index, const char* what) const {
    if (index >= 0 && index < PositionCount()) return true;
    Log::Warning("LineRenderer on " + GetGameObject().Path() + ": position " + std::to_string(index) +
                 " is outside the line's " + std::to_string(PositionCount()) + " points and " + what);
    return false;
}

const Mesh& LineRenderer::Ribbon(const LineView& view) {
    // With world space points the matrix is the identity, so moving the object does not cause a
    // rebuild.
    const Matrix4x4 model = useWorldSpace ? Matrix4x4::Identity() : GetTransform().LocalToWorld();
    if (Changed(model, view)) Build(model, view);
    return ribbon;
}

// The colour is not compared because Build puts none into the mesh. `valid` starts false, which
// forces the first build. A field that Build comes to use must be added here and to the copy, or
// changing it would leave the old ribbon showing.
bool LineRenderer::Changed(const Matrix4x4& model, const LineView& view) const {
    return !built.valid || built.positions != positions || built.model != model || built.view != view ||
           built.startWidth != startWidth || built.endWidth != endWidth || built.loop != loop ||
           built.useWorldSpace != useWorldSpace;
}

void LineRenderer::Build(const Matrix4x4& model, const LineView& view) {
    built.positions.assign(positions.begin(), positions.end());
    built.model = model;
    built.view = view;
    built.startWidth = startWidth;
    built.endWidth = endWidth;
    built.loop = loop;
    built.useWorldSpace = useWorldSpace;
    built.valid = true;

    // Emptied before the size test, so a line that shrank below two points sets an empty mesh
    // rather than keeping its last ribbon.
    points.clear();
    for (const Vector3& p : positions) points.push_back(model.MultiplyPoint3x4(p));
    vertices.clear();
    normals.clear();
    triangles.clear();
    if (points.size() >= 2) {
        // Two points closed would only run back over themselves.
        if (loop && points.size() >= 3) points.push_back(points.front());
        // True only if the first point was appended above: three looped points become four, while
        // two looped points stay two and count as open.
        const bool closed = points.size() > positions.size();
        const size_t last = points.size() - 1;
        float length = 0.0f;
        for (size_t i = 1; i <= last; ++i) length += Vector3::Distance(points[i - 1], points[i]);

        float along = 0.0f;
        Vector3 side = Vector3::Right();  // kept from the point before where a point gives none
        for (size_t i = 0; i <= last; ++i) {
            if (i > 0) along += Vector3::Distance(points[i - 1], points[i]);
            // The share of the length walked so far sets the width: points at 0, 1 and 4 along a
            // line get shares 0, 0.25 and 1. If all points coincide the length is zero, and the
            // index is used to avoid dividing by it.
            const float share = length > 0.0f ? along / length : static_cast<float>(i) / static_cast<float>(last);
            const float halfWidth = 0.5f * Math::LerpUnclamped(startWidth, endWidth, share);
            // The bend at a point halves the turn between its two segments; a loop's ends meet.
            Vector3 in, out;
            if (i > 0) in = (points[i] - points[i - 1]).Normalized();
            else if (closed) in = (points[last] - points[last - 1]).Normalized();
            if (i < last) out = (points[i + 1] - points[i]).Normalized();
            else if (closed) out = (points[1] - points[0]).Normalized();
            // At an open end one of the two is still zero, so the other alone gives the direction.
            // At a right-angled bend (1,0,0) and (0,1,0) add up to the diagonal between them.
            const Vector3 tangent = in + out;
            const Vector3 facing = (view.orthographic ? -view.direction : view.position - points[i]).Normalized();
            // The cross product vanishes where the line doubles straight back or points at the
            // camera; the side of the point before then carries on, so the ribbon keeps its width
            // there.
            if (const Vector3 across = Vector3::Cross(tangent, facing).Normalized(); across != Vector3::Zero())
                side = across;
            vertices.push_back(points[i] - side * halfWidth);
            vertices.push_back(points[i] + side * halfWidth);
            normals.push_back(facing);
            normals.push_back(facing);
            // The first point has no pair before it to join; each later one closes a quad with the
            // previous pair. For i = 1 the corners are 0, 1, 2, 3 and the triangles (0, 1, 3) and
            // (0, 3, 2).
            if (i == 0) continue;
            // Clockwise as the camera sees them.
            const int a = static_cast<int>(2 * (i - 1)), b = a + 1, c = a + 2, d = a + 3;
            triangles.insert(triangles.end(), {a, b, d, a, d, c});
        }
    }
    ribbon.SetVertices(vertices);
    ribbon.SetNormals(normals);
    ribbon.SetTriangles(triangles);
}

}  // namespace bt
