#pragma once
// Sinks the vertices of a dig area's mesh where a digging machine touches it. Only candidates are
// pushed: the vertices above ground within CandidateRange units (horizontally) of where the machine
// was when the candidates were last refreshed, which happens at most every RefreshInterval seconds
// of digging. Vertices that have sunk below ground leave the lists one pass after they sank, and
// the collider takes the new shape only in passes that dropped some. A pass costs what it moves:
// it looks only at the candidates near the machine (CandidateGrid), knows which vertices it sank
// instead of looking at all of them again, works the normals out again only around the vertices
// moved since they last were, and hands the collider only the vertices moved since it last took
// the shape. What it moves, in what order, is what a walk over every candidate moves.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/geometry/Mesh.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "gameplay/dig/CandidateGrid.h"
#include "gameplay/dig/IndexSet.h"

class MeshDeformer : public bt::Component {
public:
    // Gets the world position of a vertex that has just sunk below ground.
    using CompleteAction = std::function<void(bt::Vector3)>;
    using FailAction = std::function<void()>;

    static constexpr float CandidateRange = 15.0f;
    static constexpr float RefreshInterval = 2.0f;
    // However hard the area, a push is at least this strong.
    static constexpr float MinPower = 3.0f;
    // With fewer vertices above ground, a pass calls its fail action.
    static constexpr int FewestVertices = 200;

    bool recalculateNormals = true;
    // Refresh the mesh collider when vertices have sunk.
    bool collisionDetection = true;
    // The filter's own mesh, found by Init.
    std::shared_ptr<bt::Mesh> mesh;
    bt::Handle<bt::MeshCollider> meshCollider;
    // Working copy of the mesh's vertices, in local space. Only the passes (and Init) change it: what
    // they move is what the normals and the collider redo.
    std::vector<bt::Vector3> vertices;
    // The vertices still above ground.
    std::vector<int> verticeIndexs;
    // The candidates.
    std::vector<int> useVerticeIndexs;
    // Taken off the strength of every push.
    float hardness = 0.0f;
    // Sinkings passed over before one completes: every (count + 1)-th completes.
    int count = 0;
    int curCount = 0;
    // Seconds since the candidates were refreshed; the largest float forces the first refresh.
    float ti = std::numeric_limits<float>::max();

    // Takes the mesh and collider of its object and lists the vertices above ground; the area calls
    // it once, at its creation.
    void Init();
    void UpdateUseVerticeIndexs(bt::Vector3 point);
    // One pass: pushes the candidates within `radius` (horizontally) of `point` along `direction`,
    // by at least MinPower, the more the nearer, at `deformSpeed` per second. Either action may be
    // empty. `center` takes no part.
    void Deform(bt::Vector3 center, bt::Vector3 point, float radius, float strength, bt::Vector3 direction,
                float deformSpeed, const CompleteAction& OnCompleteDeform, const FailAction& OnFailDeform);
    // Every vertex inside the collider goes to world height -1, keeping its horizontal place.
    void DeformBox(const bt::Collider& collider);

protected:
    void OnFrame() override;

private:
    struct Pass {
        bt::Matrix4x4 toWorld, toLocal;
        bt::Vector3 point, direction;
        float radius, power, step;
    };

    bt::Vector3 WorldVertex(int index) const;
    // Takes the candidates that sank in the last pass out of both lists; how many.
    int DropSunk(const bt::Matrix4x4& toWorld);
    // Pushes one candidate, if it is within `radius`, and notes it when it sinks.
    void Push(int index, const Pass& pass, const CompleteAction& OnCompleteDeform);
    void Move(int index, bt::Vector3 local);
    // The new shape into the mesh (normals first, if asked, from the shape before it) and, if asked,
    // into the collider.
    void Apply(bool normals, bool refreshCollider);
    // The mesh's normals for its current vertices, each summed over its faces in triangle order as
    // Mesh::RecalculateNormals does, so the result is the same to the bit.
    void RefreshNormals();

    // The triangles of each vertex, in triangle order (once per corner): faces[facesStart[v]] up to
    // faces[facesStart[v + 1]].
    std::vector<int> facesStart;
    std::vector<int> faces;
    std::vector<bt::Vector3> normals;      // what the mesh shows, kept to change a few at a time
    std::vector<bt::Vector3> faceNormals;  // by triangle, for the shape the normals were made from
    CandidateGrid nearby;
    bt::Matrix4x4 nearbyToWorld;         // where the area stood when `nearby` was built
    std::vector<std::uint8_t> isCandidate;  // by vertex: listed in useVerticeIndexs
    IndexSet sank;                       // candidates that went below ground in the last pass
    bt::Matrix4x4 lastPassToWorld;       // where the area stood then
    bool lookAtEveryCandidate = false;   // something else moved vertices: the next pass looks at all
    IndexSet moved;                   // in this pass
    IndexSet movedSinceNormals;
    IndexSet movedSinceCollider;
    IndexSet normalsToRedo;
    IndexSet facesToRedo;
    bool normalsWhole = true;   // the mesh's normals are not yet ours: the first refresh does all
    bool colliderWhole = true;  // the collider may hold another shape: the first refresh takes all
};
