/*
 * Builds convex hulls and finds the shallowest overlap of two convex outlines by projecting both
 * onto the normals of their edges. ConvexHull gives the winding that Collide expects, and its
 * result can go straight in. Nothing is kept between calls.
 */
#include "platform/physics2d/Polygon2D.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace bt {
namespace {

// Positive for a left turn at a: (0,0), (1,0), (1,1) gives 1. Zero means the three lie on a line.
float HullTurn(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

float OutlineDot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }

void ProjectOutline(std::span<const Vector2> outline, Vector2 axis, float& low, float& high) {
    low = std::numeric_limits<float>::max();
    high = std::numeric_limits<float>::lowest();
    for (Vector2 p : outline) {
        const float d = OutlineDot(p, axis);
        low = std::min(low, d);
        high = std::max(high, d);
    }
}

Vector2 OutlineCentre(std::span<const Vector2> outline) {
    Vector2 sum{0.0f, 0.0f};
    for (Vector2 p : outline) sum = sum + p;
    return sum * (1.0f / static_cast<float>(outline.size()));
}

}  // namespace

std::vector<Vector2> ConvexHull(std::span<const Vector2> points) {
    std::vector<Vector2> sorted(points.begin(), points.end());
    std::sort(sorted.begin(), sorted.end(), [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    if (sorted.size() < 3) return sorted;
    // Andrew's monotone chain.
    std::vector<Vector2> hull(2 * sorted.size());
    size_t k = 0;
    for (Vector2 p : sorted) {
        while (k >= 2 && HullTurn(hull[k - 2], hull[k - 1], p) <= 0.0f) --k;
        hull[k++] = p;
    }
    // The upper chain runs back from the last point but one; the bound lower keeps it from
    // removing points of the finished lower chain.
    for (size_t i = sorted.size() - 1, lower = k + 1; i > 0; --i) {
        const Vector2 p = sorted[i - 1];
        while (k >= lower && HullTurn(hull[k - 2], hull[k - 1], p) <= 0.0f) --k;
        hull[k++] = p;
    }
    // The walk ends on the point it began with, so the repeat is dropped. Points all on one line
    // leave just the two ends.
    hull.resize(k - 1);
    return hull;
}

// The unit square sums to 2 and gives 1; taken clockwise it gives -1.
float SignedArea(std::span<const Vector2> outline) {
    float twice = 0.0f;
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vector2 a = outline[i];
        const Vector2 b = outline[(i + 1) % outline.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice * 0.5f;
}

std::optional<Contact2D> Collide(std::span<const Vector2> a, std::span<const Vector2> b) {
    if (a.size() < 3 || b.size() < 3) return std::nullopt;
    Contact2D best{{0.0f, 0.0f}, std::numeric_limits<float>::max()};
    for (std::span<const Vector2> outline : {a, b}) {
        for (size_t i = 0; i < outline.size(); ++i) {
            const Vector2 edge = outline[(i + 1) % outline.size()] - outline[i];
            const float length = std::sqrt(OutlineDot(edge, edge));
            // A repeated corner has no direction and would divide by zero.
            if (length <= 0.0f) continue;
            const Vector2 axis{edge.y / length, -edge.x / length};
            float aLow, aHigh, bLow, bHigh;
            ProjectOutline(a, axis, aLow, aHigh);
            ProjectOutline(b, axis, bLow, bHigh);
            // Spans 0 to 2 and 1.5 to 3 overlap by 0.5. One axis without overlap is enough to part
            // convex shapes.
            const float overlap = std::min(aHigh, bHigh) - std::max(aLow, bLow);
            if (overlap <= 0.0f) return std::nullopt;
            if (overlap < best.depth) best = {axis, overlap};
        }
    }
    // The axis came from either outline and may point either way, so the centres decide.
    if (OutlineDot(OutlineCentre(b) - OutlineCentre(a), best.normal) < 0.0f) best.normal = best.normal * -1.0f;
    return best;
}

}  // namespace bt
