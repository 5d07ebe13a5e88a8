/*
 * Uploads each picture once under its key and binds it for drawing, or reads it back from the GPU.
 * Bind never looks at the pixels of a known key again, so changed pixels need a new key. Read goes
 * through Bind, so reading a picture also makes its texture if needed and counts as a use for
 * ForgetUnused.
 */
#include "platform/backend/gl/GlPictureTextures.h"

#include "platform/backend/gl/GlCaches.h"
#include "platform/render/PictureImage.h"
#include "platform/render/PixelImage.h"

namespace bt::gl {

PictureTextures::~PictureTextures() {
    for (const auto& entry : textures) glDeleteTextures(1, &entry.second.id);
}

void PictureTextures::Bind(const PictureImage& image, bool wrap, std::uint64_t frame) {
    auto [at, fresh] = textures.try_emplace(image.key);
    Texture& texture = at->second;
    texture.lastFrame = frame;
    glActiveTexture(GL_TEXTURE0);
    if (fresh) {
        glGenTextures(1, &texture.id);
        glBindTexture(GL_TEXTURE_2D, texture.id);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.pixels.Width(), image.pixels.Height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, image.pixels.Data());
        // The minifying filter samples smaller levels; without them the texture would be
        // incomplete and not show the picture.
        glGenerateMipmap(GL_TEXTURE_2D);
    } else {
        glBindTexture(GL_TEXTURE_2D, texture.id);
    }
    // Wrapping belongs to the texture, which draws with either mode share, so it is set at each
    // bind.
    const GLint mode = wrap ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, mode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, mode);
}

bool PictureTextures::Read(const PictureImage& image, PixelImage& out, std::uint64_t frame) {
    Bind(image, false, frame);
    // Draw and read framebuffers can differ, so each is saved and put back by itself.
    GLint drawBinding = 0, readBinding = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawBinding);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readBinding);
    GLuint source = 0;
    glGenFramebuffers(1, &source);
    glBindFramebuffer(GL_FRAMEBUFFER, source);
    // Textures cannot be read directly in GL ES, so level 0 is attached to a temporary
    // framebuffer. Bind has just made sure that the key has an entry.
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, textures[image.key].id, 0);
    const bool readable = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (readable) {
        // Uploaded top row first, so GL's first row is already the picture's top one.
        out.Resize(image.pixels.Width(), image.pixels.Height());
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glReadPixels(0, 0, out.Width(), out.Height(), GL_RGBA, GL_UNSIGNED_BYTE, out.Data());
    }
    // Restored on failure as well, and before the temporary framebuffer is deleted, since deleting
    // a bound one would reset the binding to 0.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawBinding));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readBinding));
    glDeleteFramebuffers(1, &source);
    return readable;
}

void PictureTextures::ForgetUnused(std::uint64_t frame) {
    gl::ForgetUnused(textures, frame, [](const Texture& texture) { glDeleteTextures(1, &texture.id); });
}

}  // namespace bt::gl
