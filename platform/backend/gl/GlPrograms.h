#pragma once
// The shader programs of the draw looks, built from one vertex shader and a fragment shader per
// look, the lit look in two: plain and with a picture. Only the header line differs between desktop
// GL and GL ES / WebGL2.
#include <array>
#include <string>

#include "platform/backend/gl/GlApi.h"
#include "platform/render/RenderFrame.h"

namespace bt::gl {

// Vertex attribute locations, shared by the shaders and the vertex arrays.
enum Attribute : GLuint {
    PositionAttribute = 0,
    ColorAttribute = 1,
    ModelAttribute = 2,  // four columns: 2 to 5
    TintAttribute = 6,
    UvAttribute = 7,
};

struct Program {
    GLuint id = 0;
    GLint viewProjection = -1;
    GLint cameraPosition = -1;
    GLint lightDirection = -1;
    GLint lightColor = -1;
    GLint ambientColor = -1;
    GLint fogColor = -1;
    GLint fogRange = -1;
    GLint textureOffset = -1;  // lit with a picture: the material's texture offset
};

class Programs {
public:
    Programs() = default;
    Programs(const Programs&) = delete;
    Programs& operator=(const Programs&) = delete;
    ~Programs();

    // Compiles and links every look; false with the compiler's message in `error`.
    bool Build(std::string& error);
    const Program& For(DrawLook look, bool textured) const {
        return programs[look == DrawLook::Lit && textured ? PictureProgram : static_cast<size_t>(look)];
    }
    // The view, light and fog of the frame, into every program.
    void SetFrame(const RenderFrame& frame) const;

private:
    static constexpr size_t PictureProgram = 3;  // after one per look
    std::array<Program, 4> programs;
};

}  // namespace bt::gl
