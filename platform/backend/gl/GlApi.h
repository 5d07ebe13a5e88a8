#pragma once
// The one door for the GL headers: epoxy natively, the GLES 3 headers on the web. The code behind
// it uses only what OpenGL 3.3 core and OpenGL ES 3.0 / WebGL2 both have.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

#include <cstdint>
#include <string>

namespace bt::gl {

// "OpenGL ES 3.0" or "OpenGL 3.3" and up, with the renderer's name, for logs and errors.
std::string ContextDescription();
// True when the current context is OpenGL 3.3 core or later, or OpenGL ES 3.0 or later.
bool ContextIsUsable();
// Sends a rectangle of a one-byte-a-pixel image, `rowLength` pixels a row, into the bound texture at
// the same place.
void UploadRedRegion(const std::uint8_t* pixels, int rowLength, int x, int y, int width, int height);
// The first lines of every shader: the GLSL version of the current context and default precision.
const char* ShaderHeader();

}  // namespace bt::gl
