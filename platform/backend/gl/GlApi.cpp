/*
 * Answers which GL is running, gives shaders their matching first lines, and sends part of a
 * one-channel image to a texture.
 */
#include "platform/backend/gl/GlApi.h"

namespace bt::gl {

namespace {

bool IsEs() {
#ifdef __EMSCRIPTEN__
    return true;
#else
    return !epoxy_is_desktop_gl();
#endif
}

int Version() {
#ifdef __EMSCRIPTEN__
    return 30;
#else
    return epoxy_gl_version();
#endif
}

std::string Text(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text ? text : "?";
}

}  // namespace

std::string ContextDescription() {
    return Text(GL_VERSION) + " on " + Text(GL_RENDERER);
}

bool ContextIsUsable() {
    // The version is ten times the major number plus the minor: 3.3 is 33, ES 3.0 is 30.
    return Version() >= (IsEs() ? 30 : 33);
}

const char* ShaderHeader() {
    return IsEs() ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
}

// `pixels` is the start of the whole image; the skips lead GL to row y, pixel x. The caller sets
// GL_UNPACK_ALIGNMENT to 1 first. The three settings go back to 0 because later uploads would
// inherit them.
void UploadRedRegion(const std::uint8_t* pixels, int rowLength, int x, int y, int width, int height) {
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rowLength);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, x);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, y);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RED, GL_UNSIGNED_BYTE, pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
}

}  // namespace bt::gl
