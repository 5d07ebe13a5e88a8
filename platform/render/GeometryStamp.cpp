/*
 * Folds a mesh's arrays, one after another in a fixed order, into a single 64-bit value that
 * depends on the content and not on where the mesh lies in memory.
 */
#include "platform/render/GeometryStamp.h"

#include <cstring>

namespace bt {

namespace {

// FNV-1a over 32-bit words: a mesh's data are all 4-byte values, and this runs every frame.
class Stamp {
public:
    void Add(const void* data, std::size_t bytes) {
        const auto* at = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i + 4 <= bytes; i += 4) {
            std::uint32_t word;
            std::memcpy(&word, at + i, 4);
            Add(word);
        }
    }
    void Add(std::uint64_t value) {
        hash ^= value;
        hash *= 0x100000001B3ull;
    }
    std::uint64_t Value() const { return hash; }

private:
    std::uint64_t hash = 0xCBF29CE484222325ull;
};

template <typename T>
void AddAll(Stamp& stamp, const std::vector<T>& values) {
    // Add drops a tail shorter than four bytes; this makes sure there is none.
    static_assert(sizeof(T) % 4 == 0);
    // The count goes in first, so moving elements across the border between two arrays changes the
    // stamp.
    stamp.Add(values.size());
    stamp.Add(values.data(), values.size() * sizeof(T));
}

}  // namespace

std::uint64_t GeometryStamp(const Mesh& mesh) {
    Stamp stamp;
    AddAll(stamp, mesh.Vertices());
    AddAll(stamp, mesh.Triangles());
    AddAll(stamp, mesh.Colors());
    AddAll(stamp, mesh.Uv());
    return stamp.Value();
}

}  // namespace bt
