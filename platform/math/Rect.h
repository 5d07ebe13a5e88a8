#pragma once
// Screen or canvas rectangle from its lower-left corner (y grows upward).
#include "platform/math/Math.h"
#include "platform/math/Vector2.h"

namespace bt {

struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    static constexpr Rect MinMaxRect(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }

    constexpr float XMin() const { return x; }
    constexpr float YMin() const { return y; }
    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vector2 Position() const { return {x, y}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    // The lower and left edges belong to the rect, the upper and right ones to its neighbours, so a
    // point on a shared edge is in exactly one of two rects that tile the plane.
    constexpr bool Contains(Vector2 p) const {
        return p.x >= XMin() && p.x < XMax() && p.y >= YMin() && p.y < YMax();
    }
    // Rects that only share an edge do not overlap.
    constexpr bool Overlaps(const Rect& o) const {
        return o.XMax() > XMin() && o.XMin() < XMax() && o.YMax() > YMin() && o.YMin() < YMax();
    }

    // (0, 0) is the lower-left corner and (1, 1) the upper-right; both directions clamp to the rect.
    static constexpr Vector2 NormalizedToPoint(const Rect& r, Vector2 normalized) {
        return {Math::Lerp(r.XMin(), r.XMax(), normalized.x), Math::Lerp(r.YMin(), r.YMax(), normalized.y)};
    }
    static constexpr Vector2 PointToNormalized(const Rect& r, Vector2 point) {
        return {Math::InverseLerp(r.XMin(), r.XMax(), point.x),
                Math::InverseLerp(r.YMin(), r.YMax(), point.y)};
    }

    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace bt
