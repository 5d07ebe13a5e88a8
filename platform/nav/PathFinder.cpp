/*
 * Finds a path in three stages: both ends are snapped to open cells, A* links cells from start to
 * goal, and the chain is walked back and thinned into corners. Costs are counted in cells, not
 * world units. The per-cell buffers are shared by all queries and never cleared between them; an
 * entry counts only when its stamp equals the current one, so Prepare must run before the search
 * touches them. One finder therefore serves one query at a time.
 */
#include "platform/nav/PathFinder.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace bt {

namespace {
constexpr float Diagonal = 1.41421356f;
// Lowest estimated total first.
constexpr auto Later = [](const std::pair<float, int>& a, const std::pair<float, int>& b) { return a.first > b.first; };
}  // namespace

void PathFinder::Prepare(const NavGrid& grid) {
    const auto count = static_cast<size_t>(grid.CellCount());
    // Equal counts are enough: a 10 by 20 grid can follow a 20 by 10 one, since old entries carry
    // old stamps.
    if (cost.size() != count) {
        cost.assign(count, 0.0f);
        cameFrom.assign(count, -1);
        seen.assign(count, 0);
        closed.assign(count, 0);
        open.reserve(count * 2);
        cells.reserve(count);
        stamp = 0;
    }
    // When the counter wraps to 0, marks from long ago could match again, so they are wiped and 0
    // stays the value for "never seen".
    if (++stamp == 0) {
        std::fill(seen.begin(), seen.end(), 0);
        std::fill(closed.begin(), closed.end(), 0);
        stamp = 1;
    }
    open.clear();
    cells.clear();
    expanded = 0;
}

float PathFinder::Heuristic(NavCell a, NavCell b) const {
    const float dx = static_cast<float>(std::abs(a.x - b.x));
    const float dz = static_cast<float>(std::abs(a.z - b.z));
    // The exact cost on an open grid, so it does not overestimate: 5 by 3 cells is 3 diagonal
    // steps and 2 straight, 5 + 0.414 * 3, about 6.24.
    return std::max(dx, dz) + (Diagonal - 1.0f) * std::min(dx, dz);
}

bool PathFinder::FindPath(const NavGrid& grid, Vector3 from, Vector3 to, std::uint8_t mask,
                          std::vector<Vector3>& corners) {
    corners.clear();
    if (grid.Empty()) return false;
    NavCell start;
    NavCell goal;
    if (!grid.NearestOpen(grid.CellOf(from), mask, SnapRings, start)) return false;
    // Kept from before the snap, as it decides whether the path ends at the exact point or at a
    // cell centre.
    const bool goalOpen = grid.IsOpen(to, mask);
    if (!grid.NearestOpen(grid.CellOf(to), mask, SnapRings, goal)) return false;
    Prepare(grid);

    const int startIndex = grid.IndexOf(start);
    const int goalIndex = grid.IndexOf(goal);
    cost[static_cast<size_t>(startIndex)] = 0.0f;
    cameFrom[static_cast<size_t>(startIndex)] = -1;
    seen[static_cast<size_t>(startIndex)] = stamp;
    open.emplace_back(Heuristic(start, goal), startIndex);
    bool found = false;
    while (!open.empty()) {
        std::pop_heap(open.begin(), open.end(), Later);
        const int index = open.back().second;
        open.pop_back();
        // A cheaper route pushes a cell again instead of changing its old entry, so leftovers of
        // finished cells are skipped here.
        if (closed[static_cast<size_t>(index)] == stamp) continue;
        closed[static_cast<size_t>(index)] = stamp;
        ++expanded;
        if (index == goalIndex) {
            found = true;
            break;
        }
        const NavCell cell = grid.CellAt(index);
        for (int dz = -1; dz <= 1; ++dz)
            for (int dx = -1; dx <= 1; ++dx) {
                if (dx == 0 && dz == 0) continue;
                const NavCell next{cell.x + dx, cell.z + dz};
                if (!grid.IsOpen(next, mask)) continue;
                // A diagonal step needs both cells beside it open, so no corner is cut.
                if (dx != 0 && dz != 0 &&
                    (!grid.IsOpen(NavCell{cell.x + dx, cell.z}, mask) || !grid.IsOpen(NavCell{cell.x, cell.z + dz}, mask)))
                    continue;
                const auto nextIndex = static_cast<size_t>(grid.IndexOf(next));
                if (closed[nextIndex] == stamp) continue;
                const float step = dx != 0 && dz != 0 ? Diagonal : 1.0f;
                const float through = cost[static_cast<size_t>(index)] + step;
                // An old cost means nothing unless the cell was seen in this query.
                if (seen[nextIndex] == stamp && through >= cost[nextIndex]) continue;
                seen[nextIndex] = stamp;
                cost[nextIndex] = through;
                cameFrom[nextIndex] = index;
                open.emplace_back(through + Heuristic(next, goal), static_cast<int>(nextIndex));
                std::push_heap(open.begin(), open.end(), Later);
            }
    }
    if (!found) return false;

    // The start's -1 ends the walk.
    for (int index = goalIndex; index != -1; index = cameFrom[static_cast<size_t>(index)])
        cells.push_back(grid.CellAt(index));
    std::reverse(cells.begin(), cells.end());

    // String pulling over from, the cell centres between, and the end: from each kept point, on
    // to the farthest point in order that a straight line still reaches.
    const float y = to.y;
    const Vector3 end = goalOpen ? to : grid.CentreOf(goal, y);
    // With five cells, points 1 to 4 are the centres of cells 1 to 4 and point 5 is the end; the
    // start cell's centre is not used.
    const size_t last = cells.size();  // points: 0 = from, 1..last-1 = centres, last = end
    auto point = [&](size_t k) { return k == 0 ? from : k == last ? end : grid.CentreOf(cells[k], y); };
    Vector3 anchor = from;
    size_t i = 0;
    while (i < last) {
        // The next point is taken without a line test, so each round moves on and the loop ends.
        size_t far = i + 1;
        while (far < last && grid.StraightLineOpen(anchor, point(far + 1), mask)) ++far;
        anchor = point(far);
        corners.push_back(anchor);
        i = far;
    }
    return true;
}

}  // namespace bt
