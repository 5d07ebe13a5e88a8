#pragma once
// One frame as the renderer hands it to a device: the view, the look, batches of instances in
// drawing order, then the sprites: world text over the scene and the screen canvas over everything. A device draws each batch with one instanced draw call and keeps what it uploads
// (meshes, paint masks) between frames; everything here is valid only during the call.
#include <cstdint>
#include <vector>

#include "platform/geometry/Mesh.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"
#include "platform/paint/PaintSurface.h"
#include "platform/render/SceneLook.h"
#include "platform/render/SpriteFrame.h"

namespace bt {

enum class DrawLook : std::uint8_t {
    Lit,         // flat-shaded by the light: vertex colour times instance colour
    PaintMask,   // the painted cells of a paint mask over the unit quad, in the paint colour
    BlobShadow,  // a soft disc over the unit quad, darkest at its centre
};

struct DrawInstance {
    Matrix4x4 model = Matrix4x4::Identity();
    Color color = Color::White();
};

// A paint surface's cells. The device keeps one texture per key and refreshes only `changed`,
// except when it makes the texture (first sight, a new grid size), when it takes all the cells.
struct PaintMaskSource {
    std::uint64_t key = 0;
    int columns = 0;
    int rows = 0;
    const std::uint8_t* cells = nullptr;  // rows of columns bytes, from the surface's -z edge
    CellRect changed;
};

struct DrawBatch {
    const Mesh* mesh = nullptr;
    DrawLook look = DrawLook::Lit;
    bool blended = false;   // alpha-blended over what is drawn, without writing depth
    bool mirrored = false;  // the instances' matrices turn the mesh inside out: faces wind the other way
    int firstInstance = 0;
    int instanceCount = 0;
    int mask = -1;  // PaintMask batches: index into RenderFrame::masks
    // Lit batches: the material's texture (premultiplied pixels) and its offset; none draws plain.
    const PictureImage* texture = nullptr;
    Vector2 textureOffset;
};

struct RenderStats {
    int drawCalls = 0;
    int instances = 0;
    int triangles = 0;
    int sprites = 0;  // quads of text and canvas
    int missingGlyphs = 0;  // letters no font has, drawn as boxes
};

struct RenderFrame {
    int width = 1;
    int height = 1;
    // False without an active main camera: the device only clears to the sky.
    bool hasCamera = false;
    Matrix4x4 viewProjection = Matrix4x4::Identity();
    Vector3 cameraPosition;
    SceneLook look;
    std::vector<DrawInstance> instances;
    std::vector<DrawBatch> batches;
    std::vector<PaintMaskSource> masks;
    SpriteLayer worldText;  // drawn only with a camera
    SpriteLayer canvas;
    GlyphAtlasSource glyphs;

    RenderStats Stats() const;
};

}  // namespace bt
