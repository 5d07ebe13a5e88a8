/*
 * Draws a frame with several samples a pixel and turns it into a plain image that can be read or
 * shown. The order within a frame is Bind, the draws, Resolve, then Read or CopyToDefault, which
 * both take the resolved buffers and so give the previous contents if Resolve is left out. Bind
 * makes both sets of buffers again when the size changes. The methods leave their own framebuffers
 * bound, so the next frame has to start with Bind.
 */
#include "platform/backend/gl/GlFrameTarget.h"

#include <algorithm>

#include "platform/log/Log.h"

namespace bt::gl {

namespace {

std::string SizeText(int width, int height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

GLuint Renderbuffer(GLenum format, int samples, int width, int height) {
    GLuint buffer = 0;
    glGenRenderbuffers(1, &buffer);
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    // Zero samples gives ordinary single-sample storage, which is what the resolved buffer needs
    // to be readable by glReadPixels.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    return buffer;
}

}  // namespace

int LargestFrameSide() {
    GLint largest = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &largest);
    return largest;
}

FrameTarget::~FrameTarget() {
    Release(drawn);
    Release(resolved);
}

void FrameTarget::Release(Buffers& buffers) {
    if (buffers.framebuffer) glDeleteFramebuffers(1, &buffers.framebuffer);
    if (buffers.color) glDeleteRenderbuffers(1, &buffers.color);
    if (buffers.depth) glDeleteRenderbuffers(1, &buffers.depth);
    // Zeroed names make a second Release do nothing, as when the destructor follows a failed Bind.
    buffers = {};
}

// Takes its size from the width and height members, so Bind sets them first. On failure the names
// stay in `buffers`, to be freed by the next change of size or the destructor.
bool FrameTarget::Make(Buffers& buffers, int samples, bool withDepth) {
    glGenFramebuffers(1, &buffers.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, buffers.framebuffer);
    buffers.color = Renderbuffer(GL_RGBA8, samples, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers.color);
    if (withDepth) {
        buffers.depth = Renderbuffer(GL_DEPTH_COMPONENT24, samples, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, buffers.depth);
    }
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status == GL_FRAMEBUFFER_COMPLETE) return true;
    Log::Error("cannot draw frames of " + SizeText(width, height) +
               ": the framebuffer is incomplete (status " + std::to_string(status) + ")");
    return false;
}

bool FrameTarget::Bind(int newWidth, int newHeight) {
    // A size that failed is remembered too: asking for it again returns false without another
    // attempt or log line.
    if (newWidth != width || newHeight != height) {
        Release(drawn);
        Release(resolved);
        width = newWidth;
        height = newHeight;
        const int largest = LargestFrameSide();
        GLint mostSamples = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &mostSamples);
        usable = width <= largest && height <= largest;
        if (!usable)
            Log::Error("cannot draw frames of " + SizeText(width, height) + ": this GL allows at most " +
                       SizeText(largest, largest));
        // With Samples at 4, a GL that allows 2 gets 2. A size over the limit stops the chain
        // before anything is made.
        usable = usable && Make(drawn, std::min(Samples, static_cast<int>(mostSamples)), true) &&
                 Make(resolved, 0, false);
    }
    // Needed even after a fresh Make, which leaves the resolved framebuffer bound.
    if (usable) glBindFramebuffer(GL_FRAMEBUFFER, drawn.framebuffer);
    return usable;
}

void FrameTarget::Resolve() {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, drawn.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved.framebuffer);
    // A multisampled source must be copied at equal size, so stretching is left to CopyToDefault.
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

void FrameTarget::Read(PixelImage& out) const {
    out.Resize(width, height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved.framebuffer);
    // Rows of four-byte pixels are multiples of 4, so no padding falls between them and they fill
    // `out` exactly.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.Data());
    // GL's rows run from the bottom.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(&out.At(0, top), &out.At(0, top) + width, &out.At(0, bottom));
    // A screen shows no alpha: what an opaque draw wrote there is not part of the frame as seen.
    Color32* pixel = out.Data();
    for (int i = 0, count = width * height; i < count; ++i) pixel[i].a = 255;
}

void FrameTarget::CopyToDefault(int targetWidth, int targetHeight) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The sizes differ only for the frame drawn before a resize was seen.
    const GLenum filter = targetWidth == width && targetHeight == height ? GL_NEAREST : GL_LINEAR;
    glBlitFramebuffer(0, 0, width, height, 0, 0, targetWidth, targetHeight, GL_COLOR_BUFFER_BIT, filter);
}

}  // namespace bt::gl
