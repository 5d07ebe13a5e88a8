#pragma once
// Meshes as the GPU holds them: one vertex array per mesh with its vertex and index buffers, kept
// by the mesh's address and uploaded again when its GeometryStamp changes. Meshes no frame drew
// for a while are freed. The instance attributes are pointed at per batch (GL ES has no base
// instance), from the device's one instance buffer.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/backend/gl/GlApi.h"
#include "platform/geometry/Mesh.h"
#include "platform/math/Color.h"

namespace bt::gl {

class GeometryCache {
public:
    struct Geometry {
        GLuint vertexArray = 0;
        GLuint vertices = 0;
        GLuint indices = 0;
        GLsizei indexCount = 0;  // 0: nothing to draw
        std::uint64_t stamp = 0;
        std::uint64_t lastFrame = 0;
        bool warned = false;  // about triangles naming missing vertices
    };

    GeometryCache() = default;
    GeometryCache(const GeometryCache&) = delete;
    GeometryCache& operator=(const GeometryCache&) = delete;
    ~GeometryCache();

    // The uploaded form of `mesh`, current for this frame; binds its vertex array.
    const Geometry& Bind(const Mesh& mesh, std::uint64_t frame);
    // Frees the meshes that no frame of the last while drew.
    void ForgetUnused(std::uint64_t frame);

private:
    struct Vertex {
        float position[3];
        Color32 color;
        float uv[2];
    };

    void Create(Geometry& geometry) const;
    void Upload(const Mesh& mesh, Geometry& geometry);
    static void Delete(const Geometry& geometry);

    std::unordered_map<const Mesh*, Geometry> entries;
    std::vector<Vertex> vertexScratch;
    std::vector<std::uint32_t> indexScratch;
};

}  // namespace bt::gl
