/*
 * Turns the world into sorted, batched draw instances for one camera. Collect first stores the
 * camera's frustum and view direction, which the rest depends on, then Walk sends each component
 * to an Add method that files an item in the opaque, paint, shadow or transparent list. Morphed
 * meshes are held back in groups and joined once the walk is over, before sorting. The sorts put
 * items that can share a draw next to each other, or order them by depth, and EmitBatches turns
 * each run into a batch. The order of the EmitBatches calls is the drawing order.
 */
#include "platform/render/FrameCollector.h"

#include <algorithm>

#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/geometry/Primitive.h"
#include "platform/geometry/PrimitiveMeshes.h"
#include "platform/paint/PaintSurface.h"
#include "platform/particles/ParticleEffect.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PictureImage.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/text/WorldTextLabel.h"
#include "platform/ui/Canvas.h"

namespace bt {

namespace {

// Shadows lie this far above the ground, over the road layers (at 0.01 and 0.02) they fall on.
constexpr float ShadowLift = 0.03f;

// The sign of the determinant of the three axes. A scale of (-1, 1, 1) gives -1 and counts as
// mirrored; two negative axes cancel out to +1, and an axis scaled to zero gives 0, which does not
// count.
bool Mirrors(const Matrix4x4& model) {
    const Vector3 x = model.GetColumn(0).XYZ(), y = model.GetColumn(1).XYZ(), z = model.GetColumn(2).XYZ();
    return Vector3::Dot(x, Vector3::Cross(y, z)) < 0.0f;
}

// Index in the high 32 bits, generation below: index 1, generation 2 gives 2^32 + 2. Including the
// generation tells apart surfaces that had the same index.
std::uint64_t MaskKey(const PaintSurface& surface) {
    return static_cast<std::uint64_t>(surface.Id().index) << 32 | surface.Id().generation;
}

}  // namespace

FrameCollector::FrameCollector() {
    meshesSeen.reserve(64);
    opaque.reserve(256);
    paint.reserve(32);
    shadows.reserve(64);
    transparent.reserve(32);
    labels.reserve(32);
}

void FrameCollector::Collect(World& world, const SceneLook& look, RenderFrame& out) {
    frame = &out;
    out.width = world.GetScreen().Width();
    out.height = world.GetScreen().Height();
    out.look = look;
    out.instances.clear();
    out.batches.clear();
    out.masks.clear();
    labels.clear();
    const Camera* camera = Camera::Main();
    out.hasCamera = camera && camera->Enabled();
    // The lists of the frame and the labels are cleared by now, so a frame without a camera
    // carries its size and look but no draws from the frame before.
    if (!out.hasCamera) return;

    const CameraPose pose = camera->ViewPose();
    out.viewProjection = camera->ProjectionMatrix() * camera->ViewMatrix();
    out.cameraPosition = pose.position;
    frustum = ViewFrustum(out.viewProjection);
    viewPosition = pose.position;
    viewDirection = pose.rotation * Vector3::Forward();
    orthographic = camera->orthographic;

    walkOrder = 0;
    meshesSeen.clear();
    opaque.clear();
    paint.clear();
    shadows.clear();
    transparent.clear();
    // Only the parts are cleared. The groups stay, so their joined meshes keep their addresses,
    // and an empty parts list marks a group as free for JoinMorph.
    for (const auto& group : morphGroups) group->parts.clear();
    for (Transform* root : world.RootTransforms()) Walk(root->Owner());
    // Must follow the walk, when the groups are complete, and precede the sort, since it adds to
    // the item lists.
    AddJoinedMorphs();

    // Brings equal mesh, mirroring and texture together, because EmitBatches joins neighbours
    // only. Walk order is unique among these items, so the result is the same every time although
    // std::sort is not stable.
    std::sort(opaque.begin(), opaque.end(), [](const Item& a, const Item& b) {
        if (a.meshOrder != b.meshOrder) return a.meshOrder < b.meshOrder;
        if (a.mirrored != b.mirrored) return b.mirrored;
        const std::uint64_t textureA = a.texture ? a.texture->key : 0, textureB = b.texture ? b.texture->key : 0;
        if (textureA != textureB) return textureA < textureB;
        return a.walkOrder < b.walkOrder;
    });
    // Farthest first. Walk order is compared before inner depth so that two effects at the same
    // depth stay two separate runs instead of mixing their particles.
    std::sort(transparent.begin(), transparent.end(), [](const Item& a, const Item& b) {
        if (a.depth != b.depth) return a.depth > b.depth;
        if (a.walkOrder != b.walkOrder) return a.walkOrder < b.walkOrder;
        return a.innerDepth > b.innerDepth;
    });
    // Paint and shadows are not sorted; they keep the order of the walk.
    EmitBatches(opaque, false);
    EmitBatches(paint, true);
    EmitBatches(shadows, true);
    EmitBatches(transparent, true);
}

// The answer is remembered by class, so these tests may depend on a component's class only, never
// on its current state.
FrameCollector::Kind FrameCollector::KindOf(const Component& component) {
    return kinds.Get(component, [](const Component& c) {
        if (ComponentAs<Canvas>(c)) return Kind::Canvas;
        if (ComponentAs<Primitive>(c)) return Kind::Primitive;
        if (ComponentAs<MeshRenderer>(c)) return Kind::MeshRenderer;
        if (ComponentAs<SkinnedMeshRenderer>(c)) return Kind::SkinnedMesh;
        if (ComponentAs<ParticleEffect>(c)) return Kind::Particles;
        if (ComponentAs<LineRenderer>(c)) return Kind::Line;
        if (ComponentAs<PaintSurface>(c)) return Kind::Paint;
        if (ComponentAs<BlobShadow>(c)) return Kind::Shadow;
        if (ComponentAs<WorldTextLabel>(c)) return Kind::WorldText;
        return Kind::Nothing;
    });
}

// ActiveSelf is enough here: an inactive parent ends the walk before its children are reached.
void FrameCollector::Walk(GameObject& object) {
    if (!object.ActiveSelf() || object.IsDestroying()) return;
    // Looked for in a pass of its own, so nothing on the object is drawn whichever place the
    // canvas has among the components. Enabled is not asked, so a disabled canvas hides its branch
    // from this walk too.
    const auto& components = object.Components();
    // The canvas pass draws everything under a screen canvas.
    for (const auto& component : components)
        if (!component->IsDestroying() && KindOf(*component) == Kind::Canvas) return;
    for (const auto& component : components) {
        Component& c = *component;
        if (!c.Enabled() || c.IsDestroying()) continue;
        switch (KindOf(c)) {
            case Kind::Primitive: AddPrimitive(*ComponentAs<Primitive>(c)); break;
            case Kind::MeshRenderer: AddMeshRenderer(*ComponentAs<MeshRenderer>(c)); break;
            case Kind::SkinnedMesh: AddSkinnedMesh(*ComponentAs<SkinnedMeshRenderer>(c)); break;
            case Kind::Particles: AddParticles(*ComponentAs<ParticleEffect>(c)); break;
            case Kind::Line: AddLine(*ComponentAs<LineRenderer>(c)); break;
            case Kind::Paint: AddPaint(*ComponentAs<PaintSurface>(c)); break;
            case Kind::Shadow: AddShadow(*ComponentAs<BlobShadow>(c)); break;
            // Labels are listed without a view test, unlike the items that go through Add.
            case Kind::WorldText: labels.push_back(ComponentAs<WorldTextLabel>(c)); break;
            case Kind::Canvas:
            case Kind::Nothing: break;
        }
    }
    for (Transform* child : object.GetTransform().Children()) Walk(child->Owner());
}

void FrameCollector::AddPrimitive(const Primitive& primitive) {
    const Color color = primitive.color;
    std::vector<Item>& list = color.a < 1.0f ? transparent : opaque;
    Add(list, PrimitiveMesh(primitive.shape), DrawLook::Lit, primitive.GetTransform().LocalToWorld(), color);
}

void FrameCollector::AddMeshRenderer(const MeshRenderer& renderer) {
    AddLit(renderer.DrawnMesh(), renderer.GetMaterial(), renderer.GetTransform().LocalToWorld());
}

void FrameCollector::AddSkinnedMesh(SkinnedMeshRenderer& renderer) {
    const Mesh* drawn = renderer.DrawnMesh();
    const Material* material = renderer.GetMaterial();
    const Matrix4x4 model = renderer.GetTransform().LocalToWorld();
    // The shared mesh batches as it is; see-through ones keep their own place in the far-to-near order.
    const bool seeThrough = material && material->color.a < 1.0f;
    // A null mesh also goes this way, as AddLit turns it away.
    if (!drawn || drawn == renderer.sharedMesh.get() || seeThrough)
        AddLit(drawn, material, model);
    else
        JoinMorph(*drawn, material, model);
}

// Each part is tested against the view here, because after joining only the box of the whole mesh
// can be tested. The mesh is kept by address, so it must stay unchanged until AddJoinedMorphs has
// read it.
void FrameCollector::JoinMorph(const Mesh& mesh, const Material* material, const Matrix4x4& model) {
    if (mesh.TriangleCount() == 0 || !frustum.Overlaps(mesh.GetBounds().Transformed(model))) return;
    // First a group already in use for this material this frame, then one left empty, and a new
    // one only when both searches fail. The material of an empty group is left over from an
    // earlier frame and is ignored. Having no material counts as a material of its own.
    auto group = std::find_if(morphGroups.begin(), morphGroups.end(),
                              [&](const auto& g) { return g->material == material && !g->parts.empty(); });
    if (group == morphGroups.end())
        group = std::find_if(morphGroups.begin(), morphGroups.end(), [](const auto& g) { return g->parts.empty(); });
    if (group == morphGroups.end()) group = morphGroups.insert(morphGroups.end(), std::make_unique<MorphGroup>());
    (*group)->material = material;
    (*group)->parts.push_back({&mesh, model});
}

void FrameCollector::AddJoinedMorphs() {
    for (const auto& group : morphGroups) {
        if (group->parts.empty()) continue;
        Mesh::Combine(group->parts, group->joined);
        // The parts' matrices went into the combined mesh, which is already in world space;
        // another transform would move it twice.
        AddLit(&group->joined, group->material, Matrix4x4::Identity());
    }
}

void FrameCollector::AddLit(const Mesh* mesh, const Material* material, const Matrix4x4& model) {
    if (!mesh || mesh->TriangleCount() == 0) return;
    const Color color = material ? material->color : Color::White();
    std::vector<Item>& list = color.a < 1.0f ? transparent : opaque;
    Item* item = Add(list, *mesh, DrawLook::Lit, model, color);
    // A null item was outside the view. Without a material the mesh is drawn white and untextured.
    if (!item || !material || !material->picture) return;
    item->texture = PictureImage::Of(*material->picture);
    item->textureOffset = material->textureOffset;
}

void FrameCollector::AddLine(LineRenderer& line) {
    // The ribbon is built for the current view and in world space, hence the identity matrix
    // below.
    const Mesh& ribbon = line.Ribbon({viewPosition, viewDirection, orthographic});
    if (ribbon.TriangleCount() == 0) return;
    std::vector<Item>& list = line.color.a < 1.0f ? transparent : opaque;
    Add(list, ribbon, DrawLook::Lit, Matrix4x4::Identity(), line.color);
}

void FrameCollector::AddParticles(const ParticleEffect& effect) {
    const std::span<const Particle> particles = effect.Particles();
    if (particles.empty()) return;
    const Mesh& mesh = PrimitiveMesh(effect.shape);
    const Matrix4x4 toWorld = effect.SpaceToWorld();
    // Opaque particles need no depth order, so they are filed like any other instance and can
    // batch with whatever else uses the same mesh.
    if (!effect.IsSeeThrough()) {
        for (const Particle& p : particles)
            Add(opaque, mesh, DrawLook::Lit, toWorld * Matrix4x4::TRS(p.position, p.rotation, p.size), p.color);
        return;
    }
    const float effectDepth = Vector3::Dot(effect.GetTransform().Position() - viewPosition, viewDirection);
    // Taken before the first particle is added. Add gives that number to the first visible
    // particle at the latest, so no item outside the effect can share it.
    const int effectOrder = walkOrder;
    for (const Particle& p : particles) {
        Item* item =
            Add(transparent, mesh, DrawLook::Lit, toWorld * Matrix4x4::TRS(p.position, p.rotation, p.size), p.color);
        if (!item) continue;
        // The particle's own depth moves to innerDepth and the effect's takes its place, which
        // keeps the run whole. With effects at depths 10 and 8, a particle of the first at 8.5 is
        // still drawn before one of the second at 9.
        item->innerDepth = item->depth;
        item->depth = effectDepth;
        item->walkOrder = effectOrder;
    }
}

// Order matters: the changed cells are taken only once Add has accepted the surface, since taking
// them for a surface out of view would lose them for the frame that does show it.
void FrameCollector::AddPaint(PaintSurface& surface) {
    if (surface.PaintedCount() == 0) return;
    const Matrix4x4 model =
        surface.GetTransform().LocalToWorld() * Matrix4x4::Scale({surface.size.x, 1.0f, surface.size.y});
    Item* item = Add(paint, UnitQuadMesh(), DrawLook::PaintMask, model, frame->look.paintColor);
    if (!item) return;  // its changes wait for the frame that shows it
    // The size before the push is the index the new mask will get.
    item->mask = static_cast<int>(frame->masks.size());
    frame->masks.push_back({MaskKey(surface), surface.Columns(), surface.Rows(), surface.Mask().data(),
                            surface.TakeChangedCells()});
}

// The disc takes only x and z from the object and stays at ShadowLift however high the object is.
// The unit quad is one across, so a radius of 0.5 scales it by 1. The darkness replaces the alpha
// of the look's shadow colour rather than multiplying it.
void FrameCollector::AddShadow(const BlobShadow& shadow) {
    const float darkness = shadow.Darkness();
    if (darkness <= 0.0f) return;
    const Vector3 at = shadow.GetTransform().Position();
    const float diameter = shadow.radius * 2.0f;
    Color color = frame->look.shadowColor;
    color.a = darkness;
    Add(shadows, UnitQuadMesh(), DrawLook::BlobShadow,
        Matrix4x4::TRS({at.x, ShadowLift, at.z}, Quaternion::Identity(), {diameter, 1.0f, diameter}), color);
}

// The returned pointer leads into the list and holds only until the next Add to that list, which
// may move its storage; callers fill in their extras at once. Items outside the view use up
// neither a walk number nor a mesh number.
FrameCollector::Item* FrameCollector::Add(std::vector<Item>& list, const Mesh& mesh, DrawLook look,
                                          const Matrix4x4& model, Color color) {
    const Bounds box = mesh.GetBounds().Transformed(model);
    if (!frustum.Overlaps(box)) return nullptr;
    Item& item = list.emplace_back();
    item.instance = {model, color};
    item.mesh = &mesh;
    item.look = look;
    item.mirrored = Mirrors(model);
    item.meshOrder = MeshOrder(mesh);
    item.walkOrder = walkOrder++;
    // Measured to the centre of the box along the view direction, not as a straight distance, so
    // items side by side on a plane facing the camera tie.
    item.depth = Vector3::Dot(box.center - viewPosition, viewDirection);
    return &item;
}

// Numbers meshes 0, 1, 2 as they are first met, by address. Sorting by the addresses themselves
// would give an order that can change from run to run. The search is linear, so its cost grows
// with the number of different meshes in view.
int FrameCollector::MeshOrder(const Mesh& mesh) {
    const auto seen = std::find(meshesSeen.begin(), meshesSeen.end(), &mesh);
    if (seen != meshesSeen.end()) return static_cast<int>(seen - meshesSeen.begin());
    meshesSeen.push_back(&mesh);
    return static_cast<int>(meshesSeen.size()) - 1;
}

// Compares each item with the latest batch only, so a batch always covers one unbroken stretch of
// instances. Meshes A, A, B, A give three batches, with first instance and count (0, 2), (2, 1)
// and (3, 1).
void FrameCollector::EmitBatches(const std::vector<Item>& items, bool blended) {
    DrawBatch* open = nullptr;
    for (const Item& item : items) {
        // An item with a mask never joins, since a batch holds a single mask index.
        const bool joins = open && open->mesh == item.mesh && open->look == item.look &&
                           open->mirrored == item.mirrored && item.mask < 0 && open->mask < 0 &&
                           open->texture == item.texture && open->textureOffset == item.textureOffset;
        if (!joins) {
            // Growing the vector may move the batches, but the pointer is renewed by the same
            // call, so it is never left pointing at old storage.
            open = &frame->batches.emplace_back();
            open->mesh = item.mesh;
            open->look = item.look;
            open->blended = blended;
            open->mirrored = item.mirrored;
            open->firstInstance = static_cast<int>(frame->instances.size());
            open->mask = item.mask;
            open->texture = item.texture;
            open->textureOffset = item.textureOffset;
        }
        frame->instances.push_back(item.instance);
        ++open->instanceCount;
    }
}

}  // namespace bt
