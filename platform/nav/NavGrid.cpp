/*
 * Stores one byte of area bits per cell and answers which cells are open to a mask. Reset must
 * size the grid first, as Mark and Block ignore cells outside it. Points become cells through
 * CellOf, and both the line test and the ring search rest on IsOpen, which treats anything outside
 * the grid as closed.
 */
#include "platform/nav/NavGrid.h"

#include <cmath>

#include "platform/math/Math.h"

namespace bt {

void NavGrid::Reset(float originX, float originZ, int cellsX, int cellsZ, float size) {
    minX = originX;
    minZ = originZ;
    width = cellsX > 0 ? cellsX : 0;
    depth = cellsZ > 0 ? cellsZ : 0;
    // CellOf divides by the cell size, so a size of zero or less becomes 1.
    cellSize = size > 0.0f ? size : 1.0f;
    areas.assign(static_cast<size_t>(width) * static_cast<size_t>(depth), 0);
}

NavCell NavGrid::CellOf(Vector3 point) const {
    return {Math::FloorToInt((point.x - minX) / cellSize), Math::FloorToInt((point.z - minZ) / cellSize)};
}

Vector3 NavGrid::CentreOf(NavCell cell, float y) const {
    return {minX + (static_cast<float>(cell.x) + 0.5f) * cellSize, y,
            minZ + (static_cast<float>(cell.z) + 0.5f) * cellSize};
}

void NavGrid::Mark(NavCell cell, std::uint8_t cellAreas) {
    if (Contains(cell)) areas[static_cast<size_t>(IndexOf(cell))] |= cellAreas;
}

void NavGrid::Block(NavCell cell) {
    if (Contains(cell)) areas[static_cast<size_t>(IndexOf(cell))] = 0;
}

bool NavGrid::StraightLineOpen(Vector3 a, Vector3 b, std::uint8_t mask) const {
    const float dx = b.x - a.x;
    const float dz = b.z - a.z;
    const float length = std::sqrt(dx * dx + dz * dz);
    // The extra step keeps the division by steps valid when a equals b. With cells of 0.5, a
    // length of 1 gives 8 + 1 = 9 steps and ten samples, both ends included.
    const int steps = static_cast<int>(length / (cellSize * 0.25f)) + 1;
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        if (!IsOpen(Vector3{a.x + dx * t, 0.0f, a.z + dz * t}, mask)) return false;
    }
    return true;
}

bool NavGrid::NearestOpen(NavCell cell, std::uint8_t mask, int rings, NavCell& found) const {
    if (IsOpen(cell, mask)) {
        found = cell;
        return true;
    }
    for (int ring = 1; ring <= rings; ++ring) {
        int bestDistance = 0;
        bool any = false;
        for (int dz = -ring; dz <= ring; ++dz)
            for (int dx = -ring; dx <= ring; ++dx) {
                // Skips the inside of the square, which smaller rings have covered.
                if (std::abs(dx) != ring && std::abs(dz) != ring) continue;
                const NavCell probe{cell.x + dx, cell.z + dz};
                if (!IsOpen(probe, mask)) continue;
                const int distance = dx * dx + dz * dz;
                if (!any || distance < bestDistance) {
                    any = true;
                    bestDistance = distance;
                    found = probe;
                }
            }
        // Squared distance ranks cells within one ring only; on a tie the first probed stays.
        if (any) return true;
    }
    return false;
}

}  // namespace bt
