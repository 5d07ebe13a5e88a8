#include "platform/paint/PaintSurface.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/paint/PaintSystem.h"

namespace bt {

namespace {

// NaN equals NaN here, so a bad field is reported once, not at every look.
bool SameValue(float a, float b) {
    return a == b || (a != a && b != b);
}

bool PositiveLength(float value) {
    return std::isfinite(value) && value > 0.0f;
}

// A side that is a whole number of cells up to float rounding (4 / 0.2) gets exactly that number.
float CellsAlong(float extent, float cellSize) {
    return std::max(1.0f, std::ceil(extent / cellSize - 1e-3f));
}

// First and last cell whose centre lies in [lo, hi], a range in cells measured from the grid's edge.
// Clamped in float first: a huge disc must not overflow the conversion.
int FirstCentreFrom(float lo, int count) {
    return static_cast<int>(Math::Clamp(std::ceil(lo - 0.5f), 0.0f, static_cast<float>(count)));
}
int LastCentreTo(float hi, int count) {
    return static_cast<int>(Math::Clamp(std::floor(hi - 0.5f), -1.0f, static_cast<float>(count - 1)));
}

}  // namespace

CellRect CellRect::Union(const CellRect& other) const {
    if (other.Empty()) return *this;
    if (Empty()) return other;
    const int left = std::min(x, other.x), bottom = std::min(z, other.z);
    const int right = std::max(x + width, other.x + other.width);
    const int top = std::max(z + depth, other.z + other.depth);
    return {left, bottom, right - left, top - bottom};
}

void PaintSurface::OnEnabled() {
    Fitted();  // bad fields are told when the surface comes to life, not at the first stroke
    if (auto* system = GetGameObject().GetWorld().GetSystem<PaintSystem>()) system->AddSurface(*this);
}

void PaintSurface::OnDisabled() {
    if (auto* paint = GetGameObject().GetWorld().GetSystem<PaintSystem>()) paint->RemoveSurface(*this);
}

const PaintSurface::Grid& PaintSurface::Fitted() const {
    if (grid.fitted && SameValue(grid.size.x, size.x) && SameValue(grid.size.y, size.y) &&
        SameValue(grid.cellSize, cellSize))
        return grid;
    grid = {};
    grid.fitted = true;
    grid.size = size;
    grid.cellSize = cellSize;
    if (!(PositiveLength(size.x) && PositiveLength(size.y))) {
        ReportField("size", "must be a positive length on both sides; the surface has no cells");
    } else if (!PositiveLength(cellSize)) {
        ReportField("cellSize", "must be a positive length; the surface has no cells");
    } else {
        const float columns = CellsAlong(size.x, cellSize), rows = CellsAlong(size.y, cellSize);
        constexpr float most = static_cast<float>(MaxCellsPerSide);
        if (columns > most || rows > most) {
            std::string problem = "is too fine: a side keeps at most ";
            problem += std::to_string(MaxCellsPerSide);
            problem += " cells";
            ReportField("cellSize", problem);
        }
        grid.columns = static_cast<int>(std::min(columns, most));
        grid.rows = static_cast<int>(std::min(rows, most));
        grid.cellWidth = size.x / static_cast<float>(grid.columns);
        grid.cellDepth = size.y / static_cast<float>(grid.rows);
    }
    grid.cells.assign(static_cast<std::size_t>(grid.columns) * static_cast<std::size_t>(grid.rows),
                      Unpainted);
    grid.changed = {0, 0, grid.columns, grid.rows};
    return grid;
}

void PaintSurface::ReportField(std::string_view field, std::string_view problem) const {
    std::string message = "PaintSurface on \"";
    message += GetGameObject().Path();
    message += "\": ";
    message += field;
    message += ' ';
    message += problem;
    Log::Warning(message);
}

bool PaintSurface::IsPainted(int cellX, int cellZ) const {
    const Grid& fitted = Fitted();
    if (cellX < 0 || cellZ < 0 || cellX >= fitted.columns || cellZ >= fitted.rows) return false;
    return fitted.cells[static_cast<std::size_t>(cellZ * fitted.columns + cellX)] == Painted;
}

CellRect PaintSurface::TakeChangedCells() {
    Fitted();
    const CellRect changed = grid.changed;
    grid.changed = {};
    return changed;
}

Bounds PaintSurface::WorldBounds() const {
    const Matrix4x4& matrix = GetTransform().LocalToWorld();
    const Vector3 halfX = matrix.MultiplyVector({size.x * 0.5f, 0, 0});
    const Vector3 halfZ = matrix.MultiplyVector({0, 0, size.y * 0.5f});
    const Vector3 extents{std::abs(halfX.x) + std::abs(halfZ.x), std::abs(halfX.y) + std::abs(halfZ.y),
                          std::abs(halfX.z) + std::abs(halfZ.z)};
    return {matrix.GetPosition(), extents};
}

int PaintSurface::PaintDisc(Vector3 centre, float radius, float reach) {
    Fitted();
    if (grid.cells.empty() || !(radius >= 0.0f) || !(reach >= 0.0f)) return 0;

    // The plane is origin + axisX * u + axisZ * v for local (u, v). Distances in the world are
    // measured with the metric of these axes, so rotation, scale and skew from above all count.
    const Matrix4x4& matrix = GetTransform().LocalToWorld();
    const Vector3 axisX = matrix.MultiplyVector(Vector3::Right());
    const Vector3 axisZ = matrix.MultiplyVector(Vector3::Forward());
    const float xx = Vector3::Dot(axisX, axisX), xz = Vector3::Dot(axisX, axisZ),
                zz = Vector3::Dot(axisZ, axisZ);
    const float det = xx * zz - xz * xz;  // the squared area of a unit cell in the world
    if (!(det > 0.0f)) return 0;          // flattened to a line by a zero scale
    const Vector3 offset = centre - matrix.GetPosition();
    const float height = Vector3::Dot(offset, Vector3::Cross(axisZ, axisX)) / std::sqrt(det);
    if (!(std::abs(height) <= reach)) return 0;

    // The foot of centre on the plane, in local units, and the disc's local bounding box around it.
    const float alongX = Vector3::Dot(axisX, offset), alongZ = Vector3::Dot(axisZ, offset);
    const float footU = (zz * alongX - xz * alongZ) / det;
    const float footV = (xx * alongZ - xz * alongX) / det;
    if (!(std::isfinite(footU) && std::isfinite(footV))) return 0;
    const float spanU = radius * std::sqrt(zz / det), spanV = radius * std::sqrt(xx / det);
    const float startU = -size.x * 0.5f, startV = -size.y * 0.5f;
    const int x0 = FirstCentreFrom((footU - spanU - startU) / grid.cellWidth, grid.columns);
    const int x1 = LastCentreTo((footU + spanU - startU) / grid.cellWidth, grid.columns);
    const int z0 = FirstCentreFrom((footV - spanV - startV) / grid.cellDepth, grid.rows);
    const int z1 = LastCentreTo((footV + spanV - startV) / grid.cellDepth, grid.rows);

    const float radiusSquared = radius * radius;
    int fresh = 0;
    int left = x1, right = x0, bottom = z1, top = z0;  // of the cells painted now
    for (int z = z0; z <= z1; ++z) {
        const float dv = startV + (static_cast<float>(z) + 0.5f) * grid.cellDepth - footV;
        std::uint8_t* row =
            grid.cells.data() + static_cast<std::size_t>(z) * static_cast<std::size_t>(grid.columns);
        for (int x = x0; x <= x1; ++x) {
            if (row[x] == Painted) continue;
            const float du = startU + (static_cast<float>(x) + 0.5f) * grid.cellWidth - footU;
            if (xx * du * du + 2.0f * xz * du * dv + zz * dv * dv > radiusSquared) continue;
            row[x] = Painted;
            ++fresh;
            left = std::min(left, x);
            right = std::max(right, x);
            bottom = std::min(bottom, z);
            top = std::max(top, z);
        }
    }
    if (fresh == 0) return 0;
    grid.painted += fresh;
    grid.changed = grid.changed.Union({left, bottom, right - left + 1, top - bottom + 1});
    return fresh;
}

}  // namespace bt
