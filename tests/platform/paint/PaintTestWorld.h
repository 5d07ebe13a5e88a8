/*
 * Fixture shared by the paint tests. Its cell helpers go through the surface's public queries and
 * transform, so they give tests a second opinion that does not rest on the surface's own painting
 * arithmetic or running count.
 */
#pragma once
// A test world with helpers that lay out paint surfaces and brushes, and read a surface's cells
// back as world positions.
#include <string>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/paint/PaintBrush.h"
#include "platform/paint/PaintCoverageCounter.h"
#include "platform/paint/PaintSurface.h"
#include "tests/fixtures/TestWorld.h"

class PaintTest : public TestWorld {
protected:
    // The fields are written after the component is added, so a surface must lay out its grid from
    // their later values. The reference belongs to the object and ends with it.
    bt::PaintSurface& Surface(bt::GameObject& object, bt::Vector2 size, float cellSize) {
        auto& surface = object.AddComponent<bt::PaintSurface>();
        surface.size = size;
        surface.cellSize = cellSize;
        return surface;
    }
    bt::PaintSurface& Surface(std::string name, bt::Vector2 size, float cellSize) {
        return Surface(world.CreateObject(std::move(name)), size, cellSize);
    }
    bt::PaintBrush& Brush(std::string name, bt::Vector3 position, float radius,
                          bt::Transform* parent = nullptr) {
        bt::GameObject& object = world.CreateObject(std::move(name), parent);
        // Set after parenting, as a world position. The brush's reach keeps its default.
        object.GetTransform().SetPosition(position);
        auto& brush = object.AddComponent<bt::PaintBrush>();
        brush.radius = radius;
        return brush;
    }

    // Where the centre of a cell lies in the world.
    static bt::Vector3 CellCentre(const bt::PaintSurface& surface, int cellX, int cellZ) {
        // The real cell width, which can be smaller than cellSize: a side of 1 with cellSize 0.3
        // has 4 cells of 0.25.
        const float width = surface.size.x / static_cast<float>(surface.Columns());
        const float depth = surface.size.y / static_cast<float>(surface.Rows());
        // The grid is centred on the object, with size.y running along local z. On a side of 4
        // with 20 cells, cell 0 is centred at -2 + 0.5 * 0.2 = -1.9.
        const bt::Vector3 local{-surface.size.x * 0.5f + (static_cast<float>(cellX) + 0.5f) * width, 0.0f,
                                -surface.size.y * 0.5f + (static_cast<float>(cellZ) + 0.5f) * depth};
        return surface.GetTransform().TransformPoint(local);
    }
    static int CountPaintedCells(const bt::PaintSurface& surface) {
        int painted = 0;
        for (int z = 0; z < surface.Rows(); ++z)
            for (int x = 0; x < surface.Columns(); ++x) painted += surface.IsPainted(x, z) ? 1 : 0;
        return painted;
    }
    // The smallest rectangle around the painted cells.
    static bt::CellRect PaintedArea(const bt::PaintSurface& surface) {
        // Grows from an empty rectangle, one cell at a time, and stays empty when nothing is
        // painted.
        bt::CellRect area;
        for (int z = 0; z < surface.Rows(); ++z)
            for (int x = 0; x < surface.Columns(); ++x)
                if (surface.IsPainted(x, z)) area = area.Union({x, z, 1, 1});
        return area;
    }
};
