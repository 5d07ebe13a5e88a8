#pragma once
// A flat paintable surface: a grid of cells over its object's local XZ rectangle, centred on the
// object's origin and carried into the world by its transform. A cell is unpainted (the base look)
// or painted (the finished look). The painted count is kept as cells change, so reading coverage
// costs nothing, and the changed cells are remembered until the renderer takes them.
//
// The grid follows the fields: changing size or cellSize starts a fresh, unpainted grid.
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Bounds.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace bt {

// Cells [x, x + width) along the surface's x by [z, z + depth) along its z.
struct CellRect {
    int x = 0;
    int z = 0;
    int width = 0;
    int depth = 0;

    bool Empty() const { return width <= 0 || depth <= 0; }
    // The smallest rectangle holding both; an empty one adds nothing.
    CellRect Union(const CellRect& other) const;
    friend bool operator==(const CellRect&, const CellRect&) = default;
};

class PaintSurface : public Component {
public:
    // A finer cellSize than this many cells along a side allows is coarsened (and logged), so a
    // typo cannot ask for gigabytes.
    static constexpr int MaxCellsPerSide = 2048;
    static constexpr std::uint8_t Unpainted = 0;
    static constexpr std::uint8_t Painted = 255;

    // Local units: the extent along x, then along z.
    Vector2 size = Vector2::One();
    // Local units. Cells are as near this as a whole number of them along each side allows, never larger.
    float cellSize = 0.2f;

    // Paints every cell whose centre lies within radius (world units, in the surface's plane) of the
    // point of the plane nearest to centre, if centre is at most reach (world units) above or below
    // the plane. Returns how many of those cells were unpainted before.
    int PaintDisc(Vector3 centre, float radius, float reach = std::numeric_limits<float>::infinity());

    int Columns() const { return Fitted().columns; }  // along x
    int Rows() const { return Fitted().rows; }        // along z
    int CellCount() const { return Columns() * Rows(); }
    int PaintedCount() const { return Fitted().painted; }
    // False outside the grid.
    bool IsPainted(int cellX, int cellZ) const;
    // One byte per cell, Unpainted or Painted, Rows() rows of Columns() cells from the -z edge:
    // uploads as an 8-bit texture as it is.
    const std::vector<std::uint8_t>& Mask() const { return Fitted().cells; }
    // The cells changed since the last call (the whole grid once it is fresh), then forgets them.
    CellRect TakeChangedCells();

    // The world box around the rectangle as the transform places it now.
    Bounds WorldBounds() const;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    struct Grid {
        bool fitted = false;
        Vector2 size;  // the field values this grid was made for
        float cellSize = 0.0f;
        int columns = 0;
        int rows = 0;
        float cellWidth = 0.0f;  // local units along x
        float cellDepth = 0.0f;  // local units along z
        std::vector<std::uint8_t> cells;
        int painted = 0;
        CellRect changed;
    };

    // The grid made for the current field values (made afresh when they changed).
    const Grid& Fitted() const;
    void ReportField(std::string_view field, std::string_view problem) const;

    mutable Grid grid;
};

}  // namespace bt
