#pragma once
// Flat textured quads drawn over the scene: world-space text labels (depth-tested against the scene)
// and the screen canvas (in screen pixels, y up, drawn last in its own order). Quads that follow each
// other with the same texture and clipping share one draw.
#include <cstdint>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace bt {

struct PictureImage;

enum class SpriteTexture : std::uint8_t {
    White,    // the colour alone
    Picture,  // a picture's premultiplied RGBA pixels, tinted
    Glyphs,   // the glyph atlas's coverage, in the colour
};

struct SpriteVertex {
    Vector3 position;
    Vector2 uv;
    Color color;
};

struct SpriteDraw {
    SpriteTexture texture = SpriteTexture::White;
    const PictureImage* picture = nullptr;
    int firstQuad = 0;
    int quadCount = 0;
    bool clipped = false;
    Rect clip;  // screen pixels; only when clipped
};

struct SpriteLayer {
    Matrix4x4 transform = Matrix4x4::Identity();  // vertex positions to clip space
    std::vector<SpriteVertex> vertices;           // four per quad: lower-left, upper-left, upper-right, lower-right
    std::vector<SpriteDraw> draws;

    void Clear() {
        vertices.clear();
        draws.clear();
    }
    int QuadCount() const { return static_cast<int>(vertices.size() / 4); }
    // Adds a quad by its corners and the texture coordinates of its lower-left and upper-right ones.
    void AddQuad(const Vector3 (&corners)[4], Vector2 uvMin, Vector2 uvMax, Color color, SpriteTexture texture,
                 const PictureImage* picture, const Rect* clip);
};

// The glyph atlas as a device needs it: one byte of coverage per pixel. The device keeps a texture
// and refreshes only `changed` unless the size or the generation changed.
struct GlyphAtlasSource {
    const std::uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    std::uint32_t generation = 0;
    int changedX = 0, changedY = 0, changedWidth = 0, changedHeight = 0;
};

}  // namespace bt
