#pragma once
// A set of numbers below a size (a mesh's vertices or triangles), each listed once in the order
// first added, that allocates nothing once Reset for that size.
#include <cstdint>
#include <span>
#include <vector>

class IndexSet {
public:
    void Reset(int size) {
        in.assign(static_cast<size_t>(size), 0);
        list.clear();
        list.reserve(static_cast<size_t>(size));
    }
    void Add(int number) {
        std::uint8_t& flag = in[static_cast<size_t>(number)];
        if (flag) return;
        flag = 1;
        list.push_back(number);
    }
    void Clear() {
        for (int number : list) in[static_cast<size_t>(number)] = 0;
        list.clear();
    }
    bool Contains(int number) const { return in[static_cast<size_t>(number)] != 0; }
    std::span<const int> List() const { return list; }

private:
    std::vector<std::uint8_t> in;
    std::vector<int> list;
};
