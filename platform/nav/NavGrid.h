#pragma once
// The cells agents may stand on, seen from above: a regular grid on the x/z plane whose cells each
// carry the areas they belong to (walkable ground, road), or none when they are blocked. An agent
// passes a mask of the areas it may use; a cell is open to it when the two share a bit.
#include <cstdint>
#include <vector>

#include "platform/math/Vector3.h"

namespace bt {

enum class NavAreaKind : std::uint8_t { Walkable, Road, Obstacle };

namespace NavMask {
constexpr std::uint8_t Walkable = 1;
constexpr std::uint8_t Road = 2;
constexpr std::uint8_t Any = Walkable | Road;
}  // namespace NavMask

struct NavCell {
    int x = 0;
    int z = 0;
    friend bool operator==(NavCell, NavCell) = default;
};

class NavGrid {
public:
    // Every cell blocked; min is the outer corner of cell (0, 0).
    void Reset(float minX, float minZ, int width, int depth, float cellSize);

    int Width() const { return width; }
    int Depth() const { return depth; }
    int CellCount() const { return width * depth; }
    float CellSize() const { return cellSize; }
    bool Empty() const { return width == 0 || depth == 0; }

    bool Contains(NavCell cell) const { return cell.x >= 0 && cell.z >= 0 && cell.x < width && cell.z < depth; }
    int IndexOf(NavCell cell) const { return cell.z * width + cell.x; }
    NavCell CellAt(int index) const { return {index % width, index / width}; }
    NavCell CellOf(Vector3 point) const;
    // Centre of the cell at height y.
    Vector3 CentreOf(NavCell cell, float y = 0.0f) const;

    std::uint8_t AreasAt(NavCell cell) const { return Contains(cell) ? areas[static_cast<size_t>(IndexOf(cell))] : 0; }
    bool IsOpen(NavCell cell, std::uint8_t mask) const { return (AreasAt(cell) & mask) != 0; }
    bool IsOpen(Vector3 point, std::uint8_t mask) const { return IsOpen(CellOf(point), mask); }
    // Adds `areas` to a cell (0 blocks it).
    void Mark(NavCell cell, std::uint8_t cellAreas);
    void Block(NavCell cell);

    // Whether a straight walk from a to b stays on open cells, looked at every quarter cell.
    bool StraightLineOpen(Vector3 a, Vector3 b, std::uint8_t mask) const;
    // The open cell nearest to `cell` within `rings` rings around it; false when there is none.
    bool NearestOpen(NavCell cell, std::uint8_t mask, int rings, NavCell& found) const;

private:
    float minX = 0.0f;
    float minZ = 0.0f;
    float cellSize = 1.0f;
    int width = 0;
    int depth = 0;
    std::vector<std::uint8_t> areas;
};

}  // namespace bt
