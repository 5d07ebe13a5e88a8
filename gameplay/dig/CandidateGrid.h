#pragma once
// The dig candidates by the ground cell each stands over, so a pass looks only at the few near the
// machine instead of all of them, and still in the candidates' own order. It holds where they stood
// when it was built: it serves while the area stays where it was and vertices move straight down.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/math/Vector3.h"

class CandidateGrid {
public:
    static constexpr float CellSize = 1.0f;

    // Room for up to `vertexCount` candidates, all within `range` (horizontally) of a build's centre;
    // later builds allocate nothing.
    void Reserve(int vertexCount, float range);
    // `candidates[k]` stands at `places[k]` (world space).
    void Build(bt::Vector3 center, std::span<const int> candidates, std::span<const bt::Vector3> places);

    // Calls visit(candidate) for every candidate whose cell meets the square of half side `reach`
    // around `point` on the ground, in the order they were given to Build.
    template <typename Visit>
    void ForEachNear(bt::Vector3 point, float reach, Visit visit) {
        const int firstX = Column(point.x - reach);
        const int lastX = Column(point.x + reach);
        const int firstZ = Row(point.z - reach);
        const int lastZ = Row(point.z + reach);
        std::size_t firstWord = seen.size();
        std::size_t lastWord = 0;
        for (int z = firstZ; z <= lastZ; ++z)
            for (int x = firstX; x <= lastX; ++x) {
                const auto cell = static_cast<std::size_t>(z * side + x);
                for (int k = cellStart[cell]; k < cellStart[cell + 1]; ++k) {
                    const auto rank = static_cast<std::size_t>(ranks[static_cast<std::size_t>(k)]);
                    seen[rank / 64] |= std::uint64_t{1} << (rank % 64);
                    firstWord = std::min(firstWord, rank / 64);
                    lastWord = std::max(lastWord, rank / 64);
                }
            }
        for (std::size_t word = firstWord; word <= lastWord && word < seen.size(); ++word)
            for (std::uint64_t bits = seen[word]; bits != 0; bits &= bits - 1)
                visit(ranked[word * 64 + static_cast<std::size_t>(std::countr_zero(bits))]);
        for (std::size_t word = firstWord; word <= lastWord && word < seen.size(); ++word) seen[word] = 0;
    }

private:
    int Column(float x) const;
    int Row(float z) const;

    int side = 0;  // cells along each ground axis
    bt::Vector3 origin;
    std::vector<int> ranked;          // the candidates in the order given
    std::vector<int> cellStart;       // ranks[cellStart[c]] up to ranks[cellStart[c + 1]] stand over cell c
    std::vector<int> ranks;           // places in `ranked`, by cell, ascending within a cell
    std::vector<std::uint64_t> seen;  // by rank, while a query runs
};
