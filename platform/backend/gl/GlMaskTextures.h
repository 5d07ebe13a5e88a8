#pragma once
// Paint masks as one-channel textures, one per paint surface key. A texture is made with all the
// cells; after that only the changed rectangle of each frame is sent. Masks no frame drew for a
// while are freed, and made afresh (with all their cells) should their surface show again.
#include <cstdint>
#include <unordered_map>

#include "platform/backend/gl/GlApi.h"
#include "platform/render/RenderFrame.h"

namespace bt::gl {

class MaskTextures {
public:
    MaskTextures() = default;
    MaskTextures(const MaskTextures&) = delete;
    MaskTextures& operator=(const MaskTextures&) = delete;
    ~MaskTextures();

    // Brings the texture of `source` up to date and binds it to texture unit 0.
    void Bind(const PaintMaskSource& source, std::uint64_t frame);
    void ForgetUnused(std::uint64_t frame);

private:
    struct Mask {
        GLuint texture = 0;
        int columns = 0;
        int rows = 0;
        std::uint64_t lastFrame = 0;
    };

    std::unordered_map<std::uint64_t, Mask> masks;
};

}  // namespace bt::gl
