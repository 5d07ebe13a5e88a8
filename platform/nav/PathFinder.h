#pragma once
// A* over a NavGrid, eight neighbours a cell (no cutting past a blocked corner), then smoothed by
// dropping every corner that a straight line can skip. Its buffers are sized to the grid once and
// reused, so a query allocates nothing after the first on a grid of the same size.
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/nav/NavGrid.h"

namespace bt {

class PathFinder {
public:
    // How far (in cells) a start or end off the open cells is moved to the nearest open one.
    static constexpr int SnapRings = 6;

    // The corners from `from` (excluded) to `to`, or to the open cell nearest to it, into `corners`
    // (emptied first), at the height of `to`. False, with `corners` empty, when no path exists.
    bool FindPath(const NavGrid& grid, Vector3 from, Vector3 to, std::uint8_t mask, std::vector<Vector3>& corners);

    // Cells the last query looked at, for tests and the bench.
    int Expanded() const { return expanded; }

private:
    void Prepare(const NavGrid& grid);
    float Heuristic(NavCell a, NavCell b) const;

    std::vector<float> cost;
    std::vector<int> cameFrom;
    std::vector<std::uint32_t> seen;    // query stamp when cost/cameFrom are valid
    std::vector<std::uint32_t> closed;  // query stamp when done
    std::vector<std::pair<float, int>> open;
    std::vector<NavCell> cells;
    std::uint32_t stamp = 0;
    int expanded = 0;
};

}  // namespace bt
