#pragma once
// A set of vertex numbers of one mesh, each listed once in the order first added, that allocates
// nothing once Reset for the mesh's size.
#include <cstdint>
#include <span>
#include <vector>

class VertexSet {
public:
    void Reset(int vertexCount) {
        in.assign(static_cast<size_t>(vertexCount), 0);
        list.clear();
        list.reserve(static_cast<size_t>(vertexCount));
    }
    void Add(int vertex) {
        std::uint8_t& flag = in[static_cast<size_t>(vertex)];
        if (flag) return;
        flag = 1;
        list.push_back(vertex);
    }
    void Clear() {
        for (int vertex : list) in[static_cast<size_t>(vertex)] = 0;
        list.clear();
    }
    std::span<const int> List() const { return list; }

private:
    std::vector<std::uint8_t> in;
    std::vector<int> list;
};
