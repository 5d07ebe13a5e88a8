#pragma once
// The sprite pass: world text and the screen canvas as textured quads, one draw per run of quads
// with the same texture and clipping. One program for the three sprite textures; pictures come from
// the device's picture textures, the glyph atlas is one R8 texture refreshed by its changed
// rectangle. Everything blends premultiplied.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/backend/gl/GlApi.h"
#include "platform/backend/gl/GlPictureTextures.h"
#include "platform/render/SpriteFrame.h"

namespace bt::gl {

class Sprites {
public:
    explicit Sprites(PictureTextures& pictures) : pictures(pictures) {}
    Sprites(const Sprites&) = delete;
    Sprites& operator=(const Sprites&) = delete;
    ~Sprites();

    bool Build(std::string& error);
    // Brings the atlas texture up to date with what this frame's glyphs need.
    void UpdateAtlas(const GlyphAtlasSource& atlas);
    // Draws a layer over what is drawn; depth-tested (not written) for world text.
    void Draw(const SpriteLayer& layer, bool depthTested, int frameHeight, std::uint64_t frame);

private:
    void Upload(const SpriteLayer& layer);
    void Bind(const SpriteDraw& draw, std::uint64_t frame);

    PictureTextures& pictures;
    GLuint program = 0;
    GLint transformLocation = -1;
    GLint modeLocation = -1;
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizeiptr vertexCapacity = 0;  // bytes
    int indexedQuads = 0;
    GLuint white = 0;
    GLuint atlasTexture = 0;
    int atlasWidth = 0;
    int atlasHeight = 0;
    std::uint32_t atlasGeneration = 0;
    std::vector<std::uint32_t> indexScratch;
};

}  // namespace bt::gl
