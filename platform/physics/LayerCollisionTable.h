#pragma once
// Which of the 32 layers meet: colliders on layers that do not meet neither touch nor trigger each
// other. Every pair of layers meets until told otherwise. Callers pass layers 0 to 31.
#include <cstdint>

namespace bt {

class LayerCollisionTable {
public:
    static constexpr int LayerCount = 32;

    LayerCollisionTable() {
        for (std::uint32_t& row : rows) row = ~0u;
    }

    bool Meet(int a, int b) const { return (rows[a] >> b) & 1u; }
    // Symmetric: a with b is b with a.
    void SetMeet(int a, int b, bool meet) {
        Set(rows[a], b, meet);
        Set(rows[b], a, meet);
    }

private:
    static void Set(std::uint32_t& row, int bit, bool on) {
        row = on ? row | (1u << bit) : row & ~(1u << bit);
    }

    std::uint32_t rows[LayerCount];
};

}  // namespace bt
