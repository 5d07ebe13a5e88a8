#pragma once
// Pictures as mipmapped RGBA textures, made on first use and kept by the image's key; pictures no
// frame drew for a while are freed. One texture serves the canvas (clamped at its edges) and mesh
// materials (wrapping, so texture offsets scroll).
#include <cstdint>
#include <unordered_map>

#include "platform/backend/gl/GlApi.h"

namespace bt {
class PixelImage;
struct PictureImage;
}

namespace bt::gl {

class PictureTextures {
public:
    PictureTextures() = default;
    PictureTextures(const PictureTextures&) = delete;
    PictureTextures& operator=(const PictureTextures&) = delete;
    ~PictureTextures();

    // Binds the picture's texture to texture unit 0.
    void Bind(const PictureImage& image, bool wrap, std::uint64_t frame);
    // The texture's pixels, rows from the top as the picture's. Leaves the framebuffer bindings as
    // they were; false when GL cannot read this texture.
    bool Read(const PictureImage& image, PixelImage& out, std::uint64_t frame);
    void ForgetUnused(std::uint64_t frame);

private:
    struct Texture {
        GLuint id = 0;
        std::uint64_t lastFrame = 0;
    };

    std::unordered_map<std::uint64_t, Texture> textures;
};

}  // namespace bt::gl
