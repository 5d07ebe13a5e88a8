#pragma once
// The dig candidates by the ground cell each stands over, so a pass looks only at the few near the
// machine instead of all of them, and still in the candidates' own order. It holds where they stood
// when it was built: it serves while the area stays where it was and vertices move straight down.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

#include "platform/math/Vector3.h"

class CandidateGrid {
public:
    static constexpr float CellSize = 1.0f;

    // Room for up to `vertexCount` candidates, all within `range` (horizontally) of a build's centre;
    // later builds allocate nothing.
    void Reserve(int vertexCount, float range);
    // Candidates are added in their order with where they stand (world space), then sorted into
    // cells around `center` by Build.
    void Clear();
    void Add(int candidate, bt::Vector3 place);
    void Build(bt::Vector3 center);

    // Calls visit(candidate) for every candidate that stood within `reach` of `point` on the ground
    // at the build, in the order they were given to Build.
    template <typename Visit>
    void ForEachNear(bt::Vector3 point, float reach, Visit visit) {
        if (ranked.empty()) return;  // also a grid never reserved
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
                    const float dx = places[rank].x - point.x;
                    const float dz = places[rank].z - point.z;
                    if (dx * dx + dz * dz > reach * reach) continue;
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
    std::vector<bt::Vector3> places;  // where they stood, by rank
    std::vector<int> cellStart;       // ranks[cellStart[c]] up to ranks[cellStart[c + 1]] stand over cell c
    std::vector<int> ranks;           // places in `ranked`, by cell, ascending within a cell
    std::vector<std::uint64_t> seen;  // by rank, while a query runs
};
