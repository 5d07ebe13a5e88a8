/*
 * Draws layers of textured quads with one shader program, whose mode uniform picks plain colour,
 * picture or glyph. Build must succeed before anything else is called, and UpdateAtlas must run
 * before the layers that show new glyphs. Draw uploads a layer's vertices, sets the blending and
 * depth state, then binds a texture and issues one indexed call for each run of quads. Both layers
 * of a frame go through the same vertex buffer, which gets a fresh store at each upload, so the
 * earlier layer's draws keep their data.
 */
#include "platform/backend/gl/GlSprites.h"

#include <cmath>
#include <cstddef>
#include <string>

#include "platform/render/PictureImage.h"

namespace bt::gl {

namespace {

// These are the numbers the fragment shader compares u_mode with; WhiteMode falls to its last
// branch.
enum Mode : GLint { WhiteMode = 0, PictureMode = 1, GlyphMode = 2 };

constexpr const char* SpriteVertexShader = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_transform;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_transform * vec4(a_position, 1.0);
}
)";

// Vertex colours arrive with straight alpha and are multiplied here: white at alpha 0.5 gives a
// tint of 0.5 in all four channels. Picture texels are not multiplied by their own alpha, so they
// are taken as premultiplied already.
constexpr const char* SpriteFragmentShader = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
uniform int u_mode;
out vec4 o_color;
void main() {
    vec4 tint = vec4(v_color.rgb * v_color.a, v_color.a);
    if (u_mode == 1) {
        o_color = texture(u_texture, v_uv) * tint;
    } else if (u_mode == 2) {
        // Glyph coordinates come in atlas pixels: the atlas may have grown since they were laid out.
        o_color = tint * texture(u_texture, v_uv / vec2(textureSize(u_texture, 0))).r;
    } else {
        o_color = tint;
    }
}
)";

// GL joins the shared header and the body into one source. Returns 0 on failure, with the stage
// and GL's log, cut to 1023 characters, in error.
GLuint CompileStage(GLenum stage, const char* body, std::string& error) {
    const char* sources[] = {ShaderHeader(), body};
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 2, sources, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    error = std::string("sprite ") + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
    glDeleteShader(shader);
    return 0;
}

// Acts on the bound texture. GL's default minifying filter wants mipmaps, and a texture with a
// single level would be incomplete under it.
void SetSampling(GLint minFilter) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace

Sprites::~Sprites() {
    const GLuint textures[] = {white, atlasTexture};
    glDeleteTextures(2, textures);
    const GLuint buffers[] = {vertexBuffer, indexBuffer};
    glDeleteBuffers(2, buffers);
    if (vertexArray) glDeleteVertexArrays(1, &vertexArray);
    if (program) glDeleteProgram(program);
}

bool Sprites::Build(std::string& error) {
    const GLuint vertex = CompileStage(GL_VERTEX_SHADER, SpriteVertexShader, error);
    // Skipped after a vertex failure, so error keeps the message about that stage.
    const GLuint fragment = vertex ? CompileStage(GL_FRAGMENT_SHADER, SpriteFragmentShader, error) : 0;
    if (!fragment) {
        if (vertex) glDeleteShader(vertex);
        return false;
    }
    program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Attached shaders live on after this until the program itself is deleted.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        // The failed program stays in the member, and the destructor deletes it.
        error = "sprite shader program did not link";
        return false;
    }
    transformLocation = glGetUniformLocation(program, "u_transform");
    modeLocation = glGetUniformLocation(program, "u_mode");
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "u_texture"), 0);

    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glGenBuffers(1, &indexBuffer);
    // The vertex array records the index buffer binding and, at each pointer call, the vertex
    // buffer bound at that moment. Both are therefore bound before the pointers are set, and Draw
    // need only bind the array.
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                          reinterpret_cast<const void*>(offsetof(SpriteVertex, position)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                          reinterpret_cast<const void*>(offsetof(SpriteVertex, uv)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                          reinterpret_cast<const void*>(offsetof(SpriteVertex, color)));
    glBindVertexArray(0);

    const std::uint8_t opaqueWhite[4] = {255, 255, 255, 255};
    glGenTextures(1, &white);
    glBindTexture(GL_TEXTURE_2D, white);
    SetSampling(GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, opaqueWhite);
    glGenTextures(1, &atlasTexture);
    return true;
}

void Sprites::UpdateAtlas(const GlyphAtlasSource& atlas) {
    if (!atlas.pixels || atlas.width <= 0 || atlas.height <= 0) return;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlasTexture);
    // Atlas texels are one byte each; at GL's default alignment of 4, rows of 510 would be read as
    // if they were 512 bytes apart.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // A new size or generation replaces the whole texture. The first valid atlas comes this way
    // too, because atlasWidth starts at 0.
    if (atlas.width != atlasWidth || atlas.height != atlasHeight || atlas.generation != atlasGeneration) {
        atlasWidth = atlas.width;
        atlasHeight = atlas.height;
        atlasGeneration = atlas.generation;
        SetSampling(GL_LINEAR);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.width, atlas.height, 0, GL_RED, GL_UNSIGNED_BYTE, atlas.pixels);
        return;
    }
    if (atlas.changedWidth <= 0 || atlas.changedHeight <= 0) return;
    UploadRedRegion(atlas.pixels, atlas.width, atlas.changedX, atlas.changedY, atlas.changedWidth, atlas.changedHeight);
}

void Sprites::Draw(const SpriteLayer& layer, bool depthTested, int frameHeight, std::uint64_t frame) {
    if (layer.draws.empty()) return;
    Upload(layer);
    glUseProgram(program);
    glUniformMatrix4fv(transformLocation, 1, GL_FALSE, layer.transform.Data());
    glBindVertexArray(vertexArray);
    glDisable(GL_CULL_FACE);
    glDisable(GL_POLYGON_OFFSET_FILL);
    depthTested ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (const SpriteDraw& draw : layer.draws) {
        if (draw.clipped) {
            // Whole pixels that the clip rectangle touches.
            const GLint x0 = static_cast<GLint>(std::floor(draw.clip.XMin()));
            const GLint y0 = static_cast<GLint>(std::floor(draw.clip.YMin()));
            const GLint x1 = static_cast<GLint>(std::ceil(draw.clip.XMax()));
            const GLint y1 = static_cast<GLint>(std::ceil(draw.clip.YMax()));
            // glScissor rejects negative sizes, and a box that is empty or wholly above or below
            // the frame shows nothing. A clip from x 10.3 to 20.2 becomes 10 to 21, eleven pixels
            // wide.
            if (x1 <= x0 || y1 <= y0 || y1 <= 0 || y0 >= frameHeight) continue;
            glEnable(GL_SCISSOR_TEST);
            glScissor(x0, y0, x1 - x0, y1 - y0);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        Bind(draw, frame);
        glDrawElements(GL_TRIANGLES, draw.quadCount * 6, GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<std::size_t>(draw.firstQuad) * 6 * sizeof(std::uint32_t)));
    }
    // Left on, the scissor box would also crop the next frame's clear.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

void Sprites::Upload(const SpriteLayer& layer) {
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    const auto bytes = static_cast<GLsizeiptr>(layer.vertices.size() * sizeof(SpriteVertex));
    if (bytes > vertexCapacity) vertexCapacity = bytes * 2;
    glBufferData(GL_ARRAY_BUFFER, vertexCapacity, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, layer.vertices.data());
    const int quads = layer.QuadCount();
    if (quads <= indexedQuads) return;
    // Indices depend only on a quad's number, so they are made for twice the need and kept: 100
    // quads make 200, and a later layer of 150 uploads none. Quad 2 gives 8, 9, 10, 8, 10, 11.
    indexedQuads = quads * 2;
    indexScratch.clear();
    for (std::uint32_t quad = 0; quad < static_cast<std::uint32_t>(indexedQuads); ++quad)
        for (std::uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) indexScratch.push_back(quad * 4 + corner);
    // The index buffer binding belongs to the vertex array, so the array must be bound for the
    // upload to reach indexBuffer.
    glBindVertexArray(vertexArray);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexScratch.size() * sizeof(std::uint32_t)),
                 indexScratch.data(), GL_STATIC_DRAW);
}

void Sprites::Bind(const SpriteDraw& draw, std::uint64_t frame) {
    glActiveTexture(GL_TEXTURE0);
    switch (draw.texture) {
        case SpriteTexture::Picture:
            if (draw.picture) {
                pictures.Bind(*draw.picture, false, frame);
                glUniform1i(modeLocation, PictureMode);
                return;
            }
            break;
        case SpriteTexture::Glyphs:
            glBindTexture(GL_TEXTURE_2D, atlasTexture);
            glUniform1i(modeLocation, GlyphMode);
            return;
        case SpriteTexture::White:
            break;
    }
    // A picture draw without a picture also ends here and shows its plain vertex colour.
    glBindTexture(GL_TEXTURE_2D, white);
    glUniform1i(modeLocation, WhiteMode);
}

}  // namespace bt::gl
