/*
 * Holds the shader sources and builds one program from each fragment main, with the vertex shader
 * and the fragment helpers shared. Build runs once with a current context; it goes through Link
 * and Compile, and stops at the first failure with the GL's message. SetFrame then puts the
 * frame's view, light and fog into the programs, which keep them until the next call. The texture
 * offset is not among these values: only its location is looked up here.
 */
#include "platform/backend/gl/GlPrograms.h"

#include <iterator>
#include <tuple>
#include <vector>

namespace bt::gl {

namespace {

// The locations must match the Attribute enum, which the vertex arrays are built from. v_local is
// the position before the model matrix, so looks can work in the mesh's own x and z. The mask look
// adds 0.5 to it: a mesh from -0.5 to 0.5 spans the whole mask. The third look fades by distance
// from the centre: at 0.3, fromCentre is 0.6, halfway from 0.2 to 1.0, which leaves half the
// alpha; from 0.5 outwards nothing is drawn.
constexpr const char* VertexShader = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_color;
layout(location = 2) in vec4 a_model0;
layout(location = 3) in vec4 a_model1;
layout(location = 4) in vec4 a_model2;
layout(location = 5) in vec4 a_model3;
layout(location = 6) in vec4 a_tint;
layout(location = 7) in vec2 a_uv;
uniform mat4 u_viewProjection;
out vec3 v_world;
out vec4 v_color;
out vec2 v_local;
out vec2 v_uv;
void main() {
    v_uv = a_uv;
    vec4 world = mat4(a_model0, a_model1, a_model2, a_model3) * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_color = a_color * a_tint;
    v_local = a_position.xz;
    gl_Position = u_viewProjection * world;
}
)";

// Goes before each fragment main, so its inputs, uniforms and Shade are there for each look. The
// light's dot product is highest when the normal equals u_lightDirection, so that vector points
// towards the light and should have length 1. Fog grows evenly with distance: with a range of 20
// to 60, a point 40 away is half fog colour. Fog is mixed in after lighting, so distant faces
// reach the plain fog colour however they are lit.
constexpr const char* FragmentCommon = R"(
in vec3 v_world;
in vec4 v_color;
in vec2 v_local;
in vec2 v_uv;
uniform vec3 u_cameraPosition;
uniform vec3 u_lightDirection;
uniform vec3 u_lightColor;
uniform vec3 u_ambientColor;
uniform vec3 u_fogColor;
uniform vec2 u_fogRange;
out vec4 o_color;
// Flat shading: each face's own normal, from how the position changes across the screen, turned
// towards the camera so every mesh is lit the same whichever way its triangles wind.
vec3 Shade(vec3 albedo) {
    vec3 toCamera = u_cameraPosition - v_world;
    vec3 normal = normalize(cross(dFdx(v_world), dFdy(v_world)));
    if (dot(normal, toCamera) < 0.0) normal = -normal;
    vec3 lit = albedo * (u_ambientColor + u_lightColor * max(dot(normal, u_lightDirection), 0.0));
    float fog = clamp((length(toCamera) - u_fogRange.x) / (u_fogRange.y - u_fogRange.x), 0.0, 1.0);
    return mix(lit, u_fogColor, fog);
}
)";

// By DrawLook, then the lit look with a picture. Plain lit draws, most of a frame, sample nothing
// and never discard, so the GPU may test their depth before shading them.
constexpr const char* FragmentMains[] = {
    R"(
void main() {
    o_color = vec4(Shade(v_color.rgb), v_color.a);
}
)",
    R"(
uniform sampler2D u_mask;
void main() {
    // Filtered between cell centres, then sharpened: painted cells join into smooth strokes.
    float cover = smoothstep(0.3, 0.7, texture(u_mask, v_local + 0.5).r);
    if (cover <= 0.0) discard;
    o_color = vec4(Shade(v_color.rgb), v_color.a * cover);
}
)",
    R"(
void main() {
    float fromCentre = length(v_local) * 2.0;
    float darkness = v_color.a * (1.0 - smoothstep(0.2, 1.0, fromCentre));
    if (darkness <= 0.0) discard;
    o_color = vec4(v_color.rgb, darkness);
}
)",
    R"(
uniform sampler2D u_texture;
uniform vec2 u_textureOffset;
void main() {
    // Pictures are premultiplied; the offset moves the picture along the mesh (rows run downward).
    vec4 picture = texture(u_texture, v_uv + vec2(u_textureOffset.x, -u_textureOffset.y));
    // Cut out where the picture is mostly see-through (a pad icon's rounded corners): what lies
    // below shows there, not a black patch.
    if (picture.a < 0.5) discard;
    o_color = vec4(Shade(v_color.rgb * picture.rgb / picture.a), v_color.a * picture.a);
}
)",
};

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
              : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL counts the closing zero in the length. At least one zero byte is kept, so an empty log
    // gives an empty string.
    std::vector<char> text(static_cast<size_t>(length > 1 ? length : 1), '\0');
    isProgram ? glGetProgramInfoLog(object, length, nullptr, text.data())
              : glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}

GLuint Compile(GLenum stage, const char* common, const char* body, std::string& error) {
    // GL joins the three strings in order. The header comes first because #version may not follow
    // other code, and the shader texts here begin with a line break.
    const char* sources[] = {ShaderHeader(), common, body};
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 3, sources, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    error =
        std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + InfoLog(shader, false);
    glDeleteShader(shader);
    // GL never names a shader 0, so Link can take it as failure.
    return 0;
}

bool Link(Program& program, const char* fragmentMain, std::string& error) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, "", VertexShader, error);
    // Skipped when the vertex shader failed, which keeps that shader's message in `error`.
    const GLuint fragment = vertex ? Compile(GL_FRAGMENT_SHADER, FragmentCommon, fragmentMain, error) : 0;
    if (!fragment) {
        if (vertex) glDeleteShader(vertex);
        return false;
    }
    program.id = glCreateProgram();
    glAttachShader(program.id, vertex);
    glAttachShader(program.id, fragment);
    glLinkProgram(program.id);
    // Attached shaders are only marked for deletion; GL frees them along with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program.id, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = "shader program: " + InfoLog(program.id, true);
        // The program's id stays set here, and ~Programs deletes it.
        return false;
    }
    // A uniform that a look does not use may get -1, and GL silently ignores values sent there.
    // That lets SetFrame treat the programs alike.
    program.viewProjection = glGetUniformLocation(program.id, "u_viewProjection");
    program.cameraPosition = glGetUniformLocation(program.id, "u_cameraPosition");
    program.lightDirection = glGetUniformLocation(program.id, "u_lightDirection");
    program.lightColor = glGetUniformLocation(program.id, "u_lightColor");
    program.ambientColor = glGetUniformLocation(program.id, "u_ambientColor");
    program.fogColor = glGetUniformLocation(program.id, "u_fogColor");
    program.fogRange = glGetUniformLocation(program.id, "u_fogRange");
    // The shader subtracts the offset's y because the uploaded v is already flipped: 1 - (v + y)
    // is the same as (1 - v) - y.
    program.textureOffset = glGetUniformLocation(program.id, "u_textureOffset");
    // The mask and the material texture always sit on texture unit 0.
    glUseProgram(program.id);
    // glUniform1i acts on the program in use, hence the glUseProgram before it. Programs without
    // the sampler ignore the call.
    glUniform1i(glGetUniformLocation(program.id, "u_mask"), 0);
    glUniform1i(glGetUniformLocation(program.id, "u_texture"), 0);
    return true;
}

void SetColor(GLint location, const Color& color) {
    glUniform3f(location, color.r, color.g, color.b);
}

}  // namespace

Programs::~Programs() {
    for (const Program& program : programs)
        if (program.id) glDeleteProgram(program.id);
}

bool Programs::Build(std::string& error) {
    // The mains are in the order of DrawLook's values with the picture variant last at index 3,
    // because For uses the look as an index. This checks the count, not the order.
    static_assert(std::size(FragmentMains) == std::tuple_size_v<decltype(programs)>);
    for (size_t look = 0; look < programs.size(); ++look)
        if (!Link(programs[look], FragmentMains[look], error)) return false;
    return true;
}

// Call it before the frame's draws. It leaves the last program in use, so each draw must still
// select its own. A fog from 50 to 40 is sent as 50 to 51.
void Programs::SetFrame(const RenderFrame& frame) const {
    const SceneLook& look = frame.look;
    for (const Program& program : programs) {
        glUseProgram(program.id);
        // GL_FALSE means no transposing: Data() has to give the matrix column by column.
        glUniformMatrix4fv(program.viewProjection, 1, GL_FALSE, frame.viewProjection.Data());
        glUniform3f(program.cameraPosition, frame.cameraPosition.x, frame.cameraPosition.y,
                    frame.cameraPosition.z);
        glUniform3f(program.lightDirection, look.lightDirection.x, look.lightDirection.y,
                    look.lightDirection.z);
        SetColor(program.lightColor, look.lightColor);
        SetColor(program.ambientColor, look.ambientColor);
        SetColor(program.fogColor, look.sky);
        // A fog that ends where it starts would divide by zero in the shader.
        glUniform2f(program.fogRange, look.fogStart,
                    look.fogEnd > look.fogStart ? look.fogEnd : look.fogStart + 1.0f);
    }
}

}  // namespace bt::gl
