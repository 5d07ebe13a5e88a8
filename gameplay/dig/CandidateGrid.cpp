#include "gameplay/dig/CandidateGrid.h"

#include <algorithm>
#include <cmath>

namespace {

int CellAlong(float offset, int side) {
    const float cell = std::floor(offset / CandidateGrid::CellSize);
    // Clamped on both sides, so a candidate outside the grid and a query reaching it meet at the edge.
    if (!(cell >= 0.0f)) return 0;
    return cell >= static_cast<float>(side) ? side - 1 : static_cast<int>(cell);
}

}  // namespace

void CandidateGrid::Reserve(int vertexCount, float range) {
    side = static_cast<int>(std::ceil(2.0f * range / CellSize)) + 1;
    const auto count = static_cast<std::size_t>(std::max(vertexCount, 0));
    ranked.reserve(count);
    places.reserve(count);
    ranks.reserve(count);
    cellStart.reserve(static_cast<std::size_t>(side * side) + 1);
    seen.assign(count / 64 + 1, 0);
}

int CandidateGrid::Column(float x) const { return CellAlong(x - origin.x, side); }
int CandidateGrid::Row(float z) const { return CellAlong(z - origin.z, side); }

void CandidateGrid::Clear() {
    ranked.clear();
    places.clear();
}

void CandidateGrid::Add(int candidate, bt::Vector3 place) {
    ranked.push_back(candidate);
    places.push_back(place);
}

void CandidateGrid::Build(bt::Vector3 center) {
    const float half = static_cast<float>(side) * CellSize / 2.0f;
    origin = {center.x - half, 0.0f, center.z - half};
    if (seen.size() * 64 < ranked.size()) seen.assign(ranked.size() / 64 + 1, 0);
    cellStart.assign(static_cast<std::size_t>(side * side) + 1, 0);
    auto cellOf = [&](std::size_t k) {
        return static_cast<std::size_t>(Row(places[k].z) * side + Column(places[k].x));
    };
    // Counted, then placed in rank order: each cell's ranks come out ascending.
    for (std::size_t k = 0; k < ranked.size(); ++k) ++cellStart[cellOf(k) + 1];
    for (std::size_t c = 1; c < cellStart.size(); ++c) cellStart[c] += cellStart[c - 1];
    ranks.resize(ranked.size());
    for (std::size_t k = 0; k < ranked.size(); ++k) {
        const std::size_t cell = cellOf(k);
        ranks[static_cast<std::size_t>(cellStart[cell]++)] = static_cast<int>(k);
    }
    // Placing moved each start to the next cell's; one step back restores them.
    for (std::size_t c = cellStart.size() - 1; c > 0; --c) cellStart[c] = cellStart[c - 1];
    cellStart[0] = 0;
}
