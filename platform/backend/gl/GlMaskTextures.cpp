/*
 * Keeps a texture per paint mask in step with its cells while sending as little as it can. Bind
 * uploads the full grid when the key is new or the grid's size has changed, and otherwise just the
 * clipped changed rectangle, leaving the texture on unit 0 for the draw.
 */
#include "platform/backend/gl/GlMaskTextures.h"

#include <algorithm>

#include "platform/backend/gl/GlCaches.h"

namespace bt::gl {

namespace {

// The changed rectangle, kept inside the grid.
CellRect Clipped(const PaintMaskSource& source) {
    // With 10 columns, a change at x -2 of width 5 becomes x 0, width 3. A rectangle wholly
    // outside ends with a width or depth of zero or less.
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
    // Cells are single bytes: at GL's default of 4, rows of 10 would be read as 12 apart.
    // UploadRedRegion relies on this too.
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
        // The full upload already holds this frame's changes.
        return;
    }
    const CellRect changed = Clipped(source);
    if (changed.Empty()) return;
    UploadRedRegion(source.cells, source.columns, changed.x, changed.z, changed.width, changed.depth);
}

void MaskTextures::ForgetUnused(std::uint64_t frame) {
    gl::ForgetUnused(masks, frame, [](const Mask& mask) { glDeleteTextures(1, &mask.texture); });
}

}  // namespace bt::gl
