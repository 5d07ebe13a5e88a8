#include "platform/backend/gl/GlMaskTextures.h"

#include <algorithm>

namespace bt::gl {

namespace {

constexpr std::uint64_t UnusedFrames = 300;

// The changed rectangle, kept inside the grid.
CellRect Clipped(const PaintMaskSource& source) {
    const int x0 = std::max(source.changed.x, 0), z0 = std::max(source.changed.z, 0);
    const int x1 = std::min(source.changed.x + source.changed.width, source.columns);
    const int z1 = std::min(source.changed.z + source.changed.depth, source.rows);
    return {x0, z0, x1 - x0, z1 - z0};
}

}  // namespace

MaskTextures::~MaskTextures() {
    for (const auto& entry : masks) glDeleteTextures(1, &entry.second.texture);
}

void MaskTextures::Bind(const PaintMaskSource& source, std::uint64_t frame) {
    auto [at, fresh] = masks.try_emplace(source.key);
    Mask& mask = at->second;
    mask.lastFrame = frame;
    glActiveTexture(GL_TEXTURE0);
    if (fresh) glGenTextures(1, &mask.texture);
    glBindTexture(GL_TEXTURE_2D, mask.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (fresh || mask.columns != source.columns || mask.rows != source.rows) {
        mask.columns = source.columns;
        mask.rows = source.rows;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, source.columns, source.rows, 0, GL_RED, GL_UNSIGNED_BYTE,
                     source.cells);
        return;
    }
    const CellRect changed = Clipped(source);
    if (changed.Empty()) return;
    glPixelStorei(GL_UNPACK_ROW_LENGTH, source.columns);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, changed.x);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, changed.z);
    glTexSubImage2D(GL_TEXTURE_2D, 0, changed.x, changed.z, changed.width, changed.depth, GL_RED,
                    GL_UNSIGNED_BYTE, source.cells);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
}

void MaskTextures::ForgetUnused(std::uint64_t frame) {
    for (auto at = masks.begin(); at != masks.end();) {
        if (frame - at->second.lastFrame > UnusedFrames) {
            glDeleteTextures(1, &at->second.texture);
            at = masks.erase(at);
        } else {
            ++at;
        }
    }
}

}  // namespace bt::gl
