/*
 * Turns meshes into vertex arrays ready for instanced draws and keeps them between frames. Bind is
 * the way in: it creates an entry for a new mesh, compares stamps at the first use in a frame,
 * uploads when they differ, and leaves the vertex array bound for the draw. It also records the
 * frame, which ForgetUnused goes by. Upload reuses two scratch vectors to avoid allocating each
 * time. GL objects are freed in ForgetUnused and the destructor, so both need the context current.
 */
#include "platform/backend/gl/GlGeometryCache.h"

#include <cstddef>
#include <string>

#include "platform/backend/gl/GlCaches.h"
#include "platform/backend/gl/GlPrograms.h"
#include "platform/log/Log.h"
#include "platform/render/GeometryStamp.h"

namespace bt::gl {

GeometryCache::~GeometryCache() {
    for (const auto& entry : entries) Delete(entry.second);
}

const GeometryCache::Geometry& GeometryCache::Bind(const Mesh& mesh, std::uint64_t frame) {
    auto [at, fresh] = entries.try_emplace(&mesh);
    Geometry& geometry = at->second;
    if (fresh) Create(geometry);
    // A mesh drawn twice in a frame (opaque and mirrored, say) is stamped once.
    if (geometry.lastFrame != frame) {
        const std::uint64_t stamp = GeometryStamp(mesh);
        // A fresh entry uploads whatever its stamp, since its buffers are empty and the initial 0
        // says nothing about the mesh.
        if (fresh || stamp != geometry.stamp) Upload(mesh, geometry);
        geometry.stamp = stamp;
        geometry.lastFrame = frame;
    }
    glBindVertexArray(geometry.vertexArray);
    return geometry;
}

void GeometryCache::ForgetUnused(std::uint64_t frame) {
    // An entry last bound in frame 100 is kept through frame 400 and freed by a call for frame
    // 401.
    gl::ForgetUnused(entries, frame, [](const Geometry& geometry) { Delete(geometry); });
}

// Records the layout in the vertex array once; later uploads replace the buffers' contents, not
// their names, so it stays valid.
void GeometryCache::Create(Geometry& geometry) const {
    glGenVertexArrays(1, &geometry.vertexArray);
    glGenBuffers(1, &geometry.vertices);
    glGenBuffers(1, &geometry.indices);
    glBindVertexArray(geometry.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, geometry.vertices);
    glEnableVertexAttribArray(PositionAttribute);
    glVertexAttribPointer(PositionAttribute, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(ColorAttribute);
    // GL_TRUE scales the bytes to 0..1, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(ColorAttribute, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glEnableVertexAttribArray(UvAttribute);
    glVertexAttribPointer(UvAttribute, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    // Locations 2 to 6: the four model columns and the tint. Divisor 1 moves them on once per
    // instance instead of per vertex. Their pointers are not set here.
    for (GLuint i = 0; i < 5; ++i) {
        glEnableVertexAttribArray(ModelAttribute + i);
        glVertexAttribDivisor(ModelAttribute + i, 1);
    }
    // The vertex array remembers this binding, so Upload can fill the index buffer after binding
    // just the vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, geometry.indices);
}

void GeometryCache::Upload(const Mesh& mesh, Geometry& geometry) {
    const std::vector<Vector3>& positions = mesh.Vertices();
    const std::vector<Color>& colors = mesh.Colors();
    const std::vector<Vector2>& uv = mesh.Uv();
    // Colours or coordinates whose count differs from the positions' are ignored as a whole: the
    // mesh turns white, or gets the same coordinate at each vertex.
    const bool hasColors = colors.size() == positions.size();
    const bool hasUv = uv.size() == positions.size();
    vertexScratch.clear();
    for (size_t i = 0; i < positions.size(); ++i) {
        // Picture rows run from the top, texture coordinates from the bottom.
        const Vector2 coordinate = hasUv ? uv[i] : Vector2{};
        vertexScratch.push_back({{positions[i].x, positions[i].y, positions[i].z},
                                 hasColors ? colors[i].ToColor32() : Color32{255, 255, 255, 255},
                                 {coordinate.x, 1.0f - coordinate.y}});
    }

    // GL reads past the buffer for an index out of range; such triangles are left out.
    const std::vector<int>& triangles = mesh.Triangles();
    const auto count = static_cast<std::uint32_t>(positions.size());
    indexScratch.clear();
    bool skipped = false;
    // One or two indices left over at the end form no triangle and are dropped.
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        // The cast turns a negative index into a huge one, -1 into 4294967295, so the single
        // comparison below catches both ends.
        const auto a = static_cast<std::uint32_t>(triangles[i]),
                   b = static_cast<std::uint32_t>(triangles[i + 1]),
                   c = static_cast<std::uint32_t>(triangles[i + 2]);
        if (a >= count || b >= count || c >= count) {
            skipped = true;
            continue;
        }
        indexScratch.insert(indexScratch.end(), {a, b, c});
    }
    if (skipped && !geometry.warned) {
        Log::Warning("a mesh of " + std::to_string(count) +
                     " vertices has triangles naming vertices it does not have; they are not drawn");
        geometry.warned = true;
    }

    glBindVertexArray(geometry.vertexArray);
    // Unlike the index buffer, GL_ARRAY_BUFFER is not part of the vertex array's state and must be
    // bound by hand.
    glBindBuffer(GL_ARRAY_BUFFER, geometry.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexScratch.size() * sizeof(Vertex)),
                 vertexScratch.data(), GL_DYNAMIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indexScratch.size() * sizeof(std::uint32_t)), indexScratch.data(),
                 GL_DYNAMIC_DRAW);
    geometry.indexCount = static_cast<GLsizei>(indexScratch.size());
}

void GeometryCache::Delete(const Geometry& geometry) {
    glDeleteVertexArrays(1, &geometry.vertexArray);
    glDeleteBuffers(1, &geometry.vertices);
    glDeleteBuffers(1, &geometry.indices);
}

}  // namespace bt::gl
