#pragma once
// The render-scene walk: each frame it goes through the world's active objects and turns what the
// main camera sees into a RenderFrame. Primitives, mesh renderers, skinned mesh renderers, line
// ribbons and the particles of effects become lit instances, paint surfaces with painted cells
// become paint masks, blob shadows become discs; what lies outside the view is left out, and so is
// everything under a screen canvas, which the canvas pass draws. Instances that share a mesh and a
// state share a batch, so the draw calls follow the number of different meshes, not of objects.
// Drawing order: opaque, paint, shadows, then everything with alpha below 1 from the farthest to the
// nearest; an effect's see-through particles go there as one run, placed by the effect's distance
// and ordered among themselves, so an effect costs one draw call however many particles it has.
// The world text labels it passes are listed for the world text pass, which so walks nothing itself.
// Skinned meshes morphed away from their shared mesh are each a mesh of their own; the opaque ones
// of one material are joined into one world-space mesh a frame, so a field of cracks costs a draw
// call a material, not one a piece.
// Its lists keep their capacity from frame to frame, so steady frames allocate nothing.
#include <memory>
#include <span>
#include <vector>

#include "platform/core/ComponentClass.h"
#include "platform/geometry/Mesh.h"
#include "platform/math/Matrix4x4.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/ViewFrustum.h"

namespace bt {

class BlobShadow;
class GameObject;
class LineRenderer;
class MeshRenderer;
class PaintSurface;
class ParticleEffect;
struct PictureImage;
class Primitive;
class SkinnedMeshRenderer;
class World;
class WorldTextLabel;
struct Material;

class FrameCollector {
public:
    FrameCollector();

    // Rebuilds `frame` from the world as it stands. Paint surfaces that are drawn hand their
    // changed cells over to the frame (the device updates its copy from them).
    void Collect(World& world, const SceneLook& look, RenderFrame& frame);
    // The active and enabled world text labels the last walk passed, in walk order.
    std::span<const WorldTextLabel* const> Labels() const { return labels; }

private:
    struct Item {
        DrawInstance instance;
        const Mesh* mesh = nullptr;
        DrawLook look = DrawLook::Lit;
        bool mirrored = false;
        int meshOrder = 0;  // first sight of the mesh this frame: batches come out in a repeatable order
        int walkOrder = 0;  // shared by the particles of one effect
        int mask = -1;
        float depth = 0.0f;       // along the view direction; a particle's is its effect's
        float innerDepth = 0.0f;  // a particle's own, for its place within its effect
        const PictureImage* texture = nullptr;
        Vector2 textureOffset;
    };

    // What the walk does with a component of each class; first in line wins for a class of two.
    enum class Kind : std::uint8_t {
        Nothing, Canvas, Primitive, MeshRenderer, SkinnedMesh, Particles, Line, Paint, Shadow, WorldText };

    Kind KindOf(const Component& component);

    // The morphed skinned meshes of one material seen this frame, and what they are joined into.
    // Held by pointer: devices know meshes by address.
    struct MorphGroup {
        const Material* material = nullptr;
        std::vector<Mesh::Part> parts;
        Mesh joined;
    };

    void Walk(GameObject& object);
    void JoinMorph(const Mesh& mesh, const Material* material, const Matrix4x4& model);
    void AddJoinedMorphs();
    void AddPrimitive(const Primitive& primitive);
    void AddMeshRenderer(const MeshRenderer& renderer);
    void AddSkinnedMesh(SkinnedMeshRenderer& renderer);
    void AddLine(LineRenderer& line);
    void AddParticles(const ParticleEffect& effect);
    // A lit instance of `mesh` with `material`'s colour, opaque or see-through by its alpha.
    void AddLit(const Mesh* mesh, const Material* material, const Matrix4x4& model);
    void AddPaint(PaintSurface& surface);
    void AddShadow(const BlobShadow& shadow);
    // The item for one instance, or nullptr when it lies outside the view.
    Item* Add(std::vector<Item>& list, const Mesh& mesh, DrawLook look, const Matrix4x4& model, Color color);
    int MeshOrder(const Mesh& mesh);
    void EmitBatches(const std::vector<Item>& items, bool blended);

    RenderFrame* frame = nullptr;
    ViewFrustum frustum{Matrix4x4::Identity()};
    Vector3 viewPosition;
    Vector3 viewDirection;
    bool orthographic = false;
    int walkOrder = 0;
    ComponentClassMemo<Kind> kinds;
    std::vector<const Mesh*> meshesSeen;
    std::vector<Item> opaque;
    std::vector<Item> paint;
    std::vector<Item> shadows;
    std::vector<Item> transparent;
    std::vector<const WorldTextLabel*> labels;
    std::vector<std::unique_ptr<MorphGroup>> morphGroups;
};

}  // namespace bt
