/*
 * Measures how solids overlap and where rays enter them, working on world-space shapes with no
 * shared state. FindPenetration, Overlap and MeasurePenetration lead to Measure, which picks a
 * routine by the pair of kinds; its StopAtGap flag either quits at a gap or goes on to fill in a
 * negative depth. Overlap tries cheaper tests first. RaycastShape splits by kind too, while
 * RaycastTriangle stands alone. Ray directions have to be unit length, because distances come out
 * as multiples of the direction.
 */
#include "platform/physics/Shape.h"

#include <cmath>
#include <limits>
#include <utility>

#include "platform/math/Math.h"

namespace bt {

namespace {

constexpr float Infinity = std::numeric_limits<float>::infinity();
// Cross products of nearly parallel edges point anywhere; such axes separate nothing new.
constexpr float MinCrossAxisSqr = 1e-6f;
// Far smaller than MinCrossAxisSqr because a short gap between core and box still has a meaningful
// direction; only a gap of practically nothing has none.
constexpr float MinGapAxisSqr = 1e-12f;
// Enough halvings of the segment to place its nearest point within a hundred-thousandth of it.
constexpr int NearestPointSearchSteps = 24;

// Projects p onto the line and clamps to the ends. From (0,0,0) to (4,0,0) with p at (5,1,0) the
// share is 20 / 16 = 1.25, clamped to 1, which gives b. A segment of no length returns a, avoiding
// a division by zero.
Vector3 ClosestOnSegment(const Vector3& a, const Vector3& b, const Vector3& p) {
    const Vector3 ab = b - a;
    const float lengthSqr = ab.SqrMagnitude();
    if (lengthSqr <= 0.0f) return a;
    return a + ab * Math::Clamp01(Vector3::Dot(p - a, ab) / lengthSqr);
}

// Real-Time Collision Detection (Ericson), 5.1.9.
void ClosestBetweenSegments(const WorldShape& s1, const WorldShape& s2, Vector3& c1, Vector3& c2) {
    constexpr float tiny = 1e-12f;
    const Vector3 d1 = s1.end - s1.start;
    const Vector3 d2 = s2.end - s2.start;
    const Vector3 r = s1.start - s2.start;
    const float a = d1.SqrMagnitude();
    const float e = d2.SqrMagnitude();
    const float f = Vector3::Dot(d2, r);
    float s = 0.0f;
    float t = 0.0f;
    if (a <= tiny && e <= tiny) {
        // Two points.
    } else if (a <= tiny) {
        t = Math::Clamp01(f / e);
    } else {
        const float c = Vector3::Dot(d1, r);
        if (e <= tiny) {
            s = Math::Clamp01(-c / a);
        } else {
            const float b = Vector3::Dot(d1, d2);
            const float denominator = a * e - b * b;
            // Parallel segments make the denominator 0 and have many equally near pairs, so s
            // starts at 0 and t follows from it.
            s = denominator != 0.0f ? Math::Clamp01((b * f - c * e) / denominator) : 0.0f;
            t = (b * s + f) / e;
            // The nearest point on the second line lies beyond an end of its segment: t is held at
            // that end, and s has to be worked out again for it.
            if (t < 0.0f) {
                t = 0.0f;
                s = Math::Clamp01(-c / a);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = Math::Clamp01((b - c) / a);
            }
        }
    }
    c1 = s1.start + d1 * s;
    c2 = s2.start + d2 * t;
}

// Clamps the offset along each box axis to the half size. A point inside the box comes back as
// itself, so its distance is 0.
Vector3 ClosestOnBox(const WorldShape& box, const Vector3& p) {
    const Vector3 offset = p - box.center;
    Vector3 q = box.center;
    for (int i = 0; i < 3; ++i)
        q += box.axes[i] * Math::Clamp(Vector3::Dot(offset, box.axes[i]), -box.extents[i], box.extents[i]);
    return q;
}

// The distance from a point sliding along the segment to the box is convex, so a golden-section
// search finds the segment's nearest point without case analysis.
Vector3 SegmentPointNearestBox(const WorldShape& rounded, const WorldShape& box) {
    if (rounded.start == rounded.end) return rounded.start;
    const auto at = [&](float t) { return Vector3::LerpUnclamped(rounded.start, rounded.end, t); };
    const auto cost = [&](float t) {
        const Vector3 p = at(t);
        return (ClosestOnBox(box, p) - p).SqrMagnitude();
    };
    // With this ratio one old probe lands where the narrowed interval needs one, so each round
    // calls cost just once. Over 0 to 1 the probes are 0.382 and 0.618; when the first is cheaper,
    // hi becomes 0.618 and the new x2 is 0.618 * 0.618 = 0.382, the old x1.
    constexpr float golden = 0.618034f;
    float lo = 0.0f;
    float hi = 1.0f;
    float x1 = hi - golden * (hi - lo);
    float x2 = lo + golden * (hi - lo);
    float f1 = cost(x1);
    float f2 = cost(x2);
    for (int i = 0; i < NearestPointSearchSteps; ++i) {
        if (f1 < f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - golden * (hi - lo);
            f1 = cost(x1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + golden * (hi - lo);
            f2 = cost(x2);
        }
    }
    return at((lo + hi) * 0.5f);
}

// Separating-axis test that keeps the axis of least overlap. Stopping at a gap answers "do they
// overlap"; going on finds the axis that parts them most, whose overlap is then negative.
template <bool StopAtGap>
class AxisTest {
public:
    AxisTest(const WorldShape& a, const WorldShape& b) : a(a), b(b) {}

    // False when stopping at a gap and this axis shows one.
    bool Try(Vector3 axis, float minLengthSqr = MinCrossAxisSqr) {
        // The length is checked before dividing by it, and a skipped axis counts as no gap. Unit
        // length makes the overlaps real distances, so those of different axes can be compared.
        const float lengthSqr = axis.SqrMagnitude();
        if (lengthSqr < minLengthSqr) return true;
        axis /= std::sqrt(lengthSqr);
        float aLo, aHi, bLo, bHi;
        a.Project(axis, aLo, aHi);
        b.Project(axis, bLo, bHi);
        // If a covers 2 to 4 and b covers 0 to 3, up is 3 - 2 = 1 and down is 4 - 0 = 4, so
        // pushing a by 1 along +axis is the shorter way out.
        const float up = bHi - aLo;    // a pushed along +axis
        const float down = aHi - bLo;  // a pushed along -axis
        // Strictly below 0, so shapes that just touch still count as overlapping.
        if (StopAtGap && (up < 0.0f || down < 0.0f)) return false;
        // Strict comparisons let the earlier axis win a tie, so the order in which axes are tried
        // decides the normal. When going on past gaps, the most negative depth wins in the same
        // way.
        if (up < best.depth) best = {axis, up};
        if (down < best.depth) best = {-axis, down};
        return true;
    }
    const Penetration& Result() const { return best; }

private:
    // Only references are held, so both shapes have to outlive the test.
    const WorldShape& a;
    const WorldShape& b;
    Penetration best{Vector3::Up(), Infinity};
};

// Two rounded shapes overlap when their core segments come within the sum of the radii. Radii 1
// and 0.5 with cores 1.2 apart give a depth of 0.3 along the line between the nearest points.
template <bool StopAtGap>
bool RoundedAgainstRounded(const WorldShape& a, const WorldShape& b, Penetration& out) {
    Vector3 onA, onB;
    ClosestBetweenSegments(a, b, onA, onB);
    const Vector3 gap = onA - onB;
    const float reach = a.radius + b.radius;
    const float distanceSqr = gap.SqrMagnitude();
    if (StopAtGap && distanceSqr > reach * reach) return false;
    const float distance = std::sqrt(distanceSqr);
    if (distance > 0.0f) {
        out = {gap / distance, reach - distance};
        // Without StopAtGap, out already holds the negative depth when this returns false, and
        // MeasurePenetration relies on that.
        return out.depth >= 0.0f;
    }
    // The cores cross: any direction across both will do, and up is the likeliest way out.
    const Vector3 across = Vector3::Cross(a.end - a.start, b.end - b.start);
    // Parallel or pointlike cores give a cross product too short to normalize, hence the fallback
    // to up.
    out = {across.SqrMagnitude() > MinCrossAxisSqr ? across.Normalized() : Vector3::Up(), reach};
    return true;
}

// Tries the box's face axes, then the core's direction crossed with them, then the line from the
// core to the nearest point of the box. The rounded shape has to come first; Measure swaps the
// arguments when needed.
template <bool StopAtGap>
bool RoundedAgainstBox(const WorldShape& a, const WorldShape& box, Penetration& out) {
    AxisTest<StopAtGap> test(a, box);
    for (const Vector3& axis : box.axes)
        if (!test.Try(axis)) return false;
    const Vector3 direction = a.end - a.start;
    // A sphere's core has no direction to cross with, and normalizing it would be meaningless.
    if (direction.SqrMagnitude() > 0.0f)
        for (const Vector3& axis : box.axes)
            if (!test.Try(Vector3::Cross(direction.Normalized(), axis))) return false;
    // Face axes miss gaps at corners. A sphere of radius 1 at (1.8, 1.8, 0) overlaps a box of half
    // size 1 at the origin by 0.2 along both x and y, yet the nearest corner edge is 1.13 away;
    // only this axis shows the gap. When the core reaches into the box the vector is about zero
    // and Try skips it.
    const Vector3 nearest = SegmentPointNearestBox(a, box);
    if (!test.Try(nearest - ClosestOnBox(box, nearest), MinGapAxisSqr)) return false;
    out = test.Result();
    return out.depth >= 0.0f;
}

template <bool StopAtGap>
bool BoxAgainstBox(const WorldShape& a, const WorldShape& b, Penetration& out) {
    AxisTest<StopAtGap> test(a, b);
    for (const Vector3& axis : a.axes)
        if (!test.Try(axis)) return false;
    for (const Vector3& axis : b.axes)
        if (!test.Try(axis)) return false;
    // Two boxes can be parted only between crossing edges, where none of the six face axes shows a
    // gap, so the nine edge pairs are tried as well.
    for (const Vector3& edgeA : a.axes)
        for (const Vector3& edgeB : b.axes)
            if (!test.Try(Vector3::Cross(edgeA, edgeB))) return false;
    out = test.Result();
    return out.depth >= 0.0f;
}

template <bool StopAtGap>
bool Measure(const WorldShape& a, const WorldShape& b, Penetration& out) {
    using Kind = WorldShape::Kind;
    if (a.kind == Kind::Rounded && b.kind == Kind::Rounded)
        return RoundedAgainstRounded<StopAtGap>(a, b, out);
    if (a.kind == Kind::Box && b.kind == Kind::Box) return BoxAgainstBox<StopAtGap>(a, b, out);
    if (a.kind == Kind::Rounded) return RoundedAgainstBox<StopAtGap>(a, b, out);
    // The routine takes the rounded shape first, so the shapes are swapped and the normal is
    // turned round to point from b towards a again.
    const bool overlap = RoundedAgainstBox<StopAtGap>(b, a, out);
    out.normal = -out.normal;
    return overlap;
}

// The origin is outside the sphere.
bool RaycastSphere(const Vector3& center, float radius, const Vector3& origin, const Vector3& direction,
                   float maxDistance, float& distance, Vector3& normal) {
    const Vector3 m = origin - center;
    const float b = Vector3::Dot(m, direction);
    const float c = m.SqrMagnitude() - radius * radius;
    // b is negative while the ray heads towards the centre. From 5 away, straight at a sphere of
    // radius 1, b is -5, c is 24, the discriminant is 1 and the entry is at 5 - 1 = 4.
    if (b > 0.0f) return false;
    const float discriminant = b * b - c;
    if (discriminant < 0.0f) return false;
    // Rounding can put the entry of a ray starting on the surface slightly behind it; the clamp
    // brings it back to 0.
    const float t = Math::Clamp(-b - std::sqrt(discriminant), 0.0f, Infinity);
    if (t > maxDistance) return false;
    distance = t;
    // A sphere of radius 0 has no surface direction, so the normal simply faces back along the
    // ray.
    normal = radius > 0.0f ? (origin + direction * t - center) / radius : -direction;
    return true;
}

bool RaycastRounded(const WorldShape& s, const Vector3& origin, const Vector3& direction, float maxDistance,
                    float& distance, Vector3& normal) {
    const float r = s.radius;
    // A start inside the capsule is a miss, and ruling it out here gives RaycastSphere the outside
    // origin it needs. A start exactly on the surface goes on.
    if ((origin - ClosestOnSegment(s.start, s.end, origin)).SqrMagnitude() < r * r) return false;
    bool found = false;
    float best = maxDistance;
    const Vector3 ba = s.end - s.start;
    const Vector3 oa = origin - s.start;
    const float baba = ba.SqrMagnitude();
    if (baba > 0.0f) {
        // The side wall: where the ray meets the infinite cylinder, if that lies between the ends.
        const float bard = Vector3::Dot(ba, direction);
        const float baoa = Vector3::Dot(ba, oa);
        // Nears 0 as the ray runs along the core, where it cannot enter through the side; the test
        // below is relative to baba, so it holds for long and short capsules alike.
        const float a = baba - bard * bard;
        const float b = baba * Vector3::Dot(direction, oa) - baoa * bard;
        const float c = baba * (oa.SqrMagnitude() - r * r) - baoa * baoa;
        const float h = b * b - a * c;
        if (r > 0.0f && a > 1e-8f * baba && h >= 0.0f) {
            const float t = (-b - std::sqrt(h)) / a;
            // The hit's place along the core, scaled so that the ends are 0 and baba. For a core
            // from (0,0,0) to (0,2,0), radius 1, and a ray from (-5,1,0) along +x: a = 4, b = -20,
            // c = 96, h = 16, so t = 4 and y = 2, halfway to baba = 4.
            const float y = baoa + t * bard;
            if (t >= 0.0f && t <= best && y > 0.0f && y < baba) {
                found = true;
                best = t;
                normal = (oa + direction * t - ba * (y / baba)) / r;
            }
        }
    }
    // The end caps; the nearest of all entries is where the ray enters the union of the parts.
    for (const Vector3& cap : {s.start, s.end}) {
        float t;
        Vector3 n;
        // Passing best as the limit drops caps behind a nearer hit. The test on found lets a first
        // hit at exactly maxDistance count, while later ties keep the earlier normal.
        if (RaycastSphere(cap, r, origin, direction, best, t, n) && (!found || t < best)) {
            found = true;
            best = t;
            normal = n;
        }
    }
    if (found) distance = best;
    return found;
}

bool RaycastBox(const WorldShape& box, const Vector3& origin, const Vector3& direction, float maxDistance,
                float& distance, Vector3& normal) {
    const Vector3 offset = origin - box.center;
    float o[3], d[3];
    bool inside = true;
    // The ray is taken into the box's own axes, where the box is three slabs around 0. Starting on
    // a face does not count as inside.
    for (int i = 0; i < 3; ++i) {
        o[i] = Vector3::Dot(offset, box.axes[i]);
        d[i] = Vector3::Dot(direction, box.axes[i]);
        inside = inside && std::abs(o[i]) < box.extents[i];
    }
    if (inside) return false;
    float enter = -Infinity;
    float exit = Infinity;
    int enterAxis = 0;
    for (int i = 0; i < 3; ++i) {
        const float e = box.extents[i];
        // A ray parallel to a slab never crosses its planes, and dividing by 0 could give NaN, so
        // it only has to lie between them.
        if (d[i] == 0.0f) {
            if (o[i] < -e || o[i] > e) return false;
            continue;
        }
        float t0 = (-e - o[i]) / d[i];
        float t1 = (e - o[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        // The slab entered last is the one whose face the ray hits. With half sizes 1, a start at
        // (-3, 0.5, 0) and direction +x, only x is crossed: enter is 2, exit is 4 and the normal
        // is -x.
        if (t0 > enter) {
            enter = t0;
            enterAxis = i;
        }
        if (t1 < exit) exit = t1;
        if (enter > exit) return false;
    }
    // A negative entry means the box lies behind the start, or that the ray leaves from a face it
    // stands on.
    if (enter < 0.0f || enter > maxDistance) return false;
    distance = enter;
    normal = box.axes[enterAxis] * (d[enterAxis] > 0.0f ? -1.0f : 1.0f);
    return true;
}

}  // namespace

WorldShape WorldShape::Rounded(const Vector3& start, const Vector3& end, float radius) {
    WorldShape shape;
    shape.kind = Kind::Rounded;
    shape.start = start;
    shape.end = end;
    shape.radius = radius;
    shape.center = (start + end) * 0.5f;
    return shape;
}

WorldShape WorldShape::Box(const Vector3& center, const Vector3 (&axes)[3], const Vector3& extents) {
    WorldShape shape;
    shape.kind = Kind::Box;
    // Translate shifts all three points whatever the kind, so they are kept in step for boxes too,
    // and boxes built alike compare equal.
    shape.start = shape.end = shape.center = center;
    for (int i = 0; i < 3; ++i) shape.axes[i] = axes[i];
    shape.extents = extents;
    return shape;
}

WorldShape WorldShape::Box(const Bounds& bounds) {
    const Vector3 worldAxes[3] = {Vector3::Right(), Vector3::Up(), Vector3::Forward()};
    return Box(bounds.center, worldAxes, bounds.extents);
}

void WorldShape::Translate(const Vector3& delta) {
    start += delta;
    end += delta;
    center += delta;
}

Bounds WorldShape::GetBounds() const {
    if (kind == Kind::Rounded) {
        const Vector3 grow = Vector3::One() * radius;
        return Bounds::FromMinMax(Vector3::Min(start, end) - grow, Vector3::Max(start, end) + grow);
    }
    Vector3 half;
    // Each half size adds its reach along the world axis. A box of half size 1 turned 45 degrees
    // about z reaches 0.707 + 0.707 = 1.414 along x.
    for (int row = 0; row < 3; ++row)
        half[row] = std::abs(axes[0][row]) * extents.x + std::abs(axes[1][row]) * extents.y +
                    std::abs(axes[2][row]) * extents.z;
    return {center, half};
}

// The axis has to be unit length, since the radius is added unscaled.
void WorldShape::Project(const Vector3& axis, float& lo, float& hi) const {
    if (kind == Kind::Rounded) {
        const float a = Vector3::Dot(start, axis);
        const float b = Vector3::Dot(end, axis);
        lo = (a < b ? a : b) - radius;
        hi = (a < b ? b : a) + radius;
        return;
    }
    const float c = Vector3::Dot(center, axis);
    const float half = extents.x * std::abs(Vector3::Dot(axes[0], axis)) +
                       extents.y * std::abs(Vector3::Dot(axes[1], axis)) +
                       extents.z * std::abs(Vector3::Dot(axes[2], axis));
    lo = c - half;
    hi = c + half;
}

ScaledAxes::ScaledAxes(const Matrix4x4& localToWorld) {
    const Vector3 worldAxes[3] = {Vector3::Right(), Vector3::Up(), Vector3::Forward()};
    for (int i = 0; i < 3; ++i) {
        const Vector3 column{localToWorld(0, i), localToWorld(1, i), localToWorld(2, i)};
        // A length is never negative, so mirroring shows up in the axis direction instead: a
        // column of (0, -2, 0) gives scale 2 and axis (0, -1, 0).
        scale[i] = column.Magnitude();
        axes[i] = scale[i] > Math::Epsilon ? column / scale[i] : worldAxes[i];
    }
}

// Read out only after a true answer: on false it may be untouched or partly changed.
bool FindPenetration(const WorldShape& a, const WorldShape& b, Penetration& out) {
    return Measure<true>(a, b, out);
}

namespace {

bool CentreInside(const WorldShape& box, const Vector3& point) {
    const Vector3 offset = point - box.center;
    for (int i = 0; i < 3; ++i)
        if (std::abs(Vector3::Dot(offset, box.axes[i])) > box.extents[i]) return false;
    return true;
}

}  // namespace

bool Overlap(const WorldShape& a, const WorldShape& b) {
    using Kind = WorldShape::Kind;
    if (a.kind == Kind::Box && b.kind == Kind::Box) {
        // A piece inside a trigger volume, or far from it, is told apart without all fifteen axes.
        if (CentreInside(a, b.center) || CentreInside(b, a.center)) return true;
        // The half diagonals are the radii of spheres around the boxes; centres farther apart than
        // their sum rule out contact.
        const float reach = a.extents.Magnitude() + b.extents.Magnitude();
        if ((a.center - b.center).SqrMagnitude() > reach * reach) return false;
    }
    const bool aSphere = a.kind == Kind::Rounded && a.start == a.end;
    const bool bSphere = b.kind == Kind::Rounded && b.start == b.end;
    // This is exact for a sphere and spares the search along the core that RoundedAgainstBox
    // makes.
    if (aSphere && b.kind == Kind::Box) return (ClosestOnBox(b, a.start) - a.start).SqrMagnitude() <= a.radius * a.radius;
    if (bSphere && a.kind == Kind::Box) return (ClosestOnBox(a, b.start) - b.start).SqrMagnitude() <= b.radius * b.radius;
    Penetration unused;
    return Measure<true>(a, b, unused);
}

Penetration MeasurePenetration(const WorldShape& a, const WorldShape& b) {
    Penetration result;
    // The returned bool can be dropped: without StopAtGap the routines always fill in the result,
    // and the sign of depth tells overlap from gap.
    Measure<false>(a, b, result);
    return result;
}

bool RaycastShape(const WorldShape& shape, const Vector3& origin, const Vector3& direction, float maxDistance,
                  float& distance, Vector3& normal) {
    // Either way, distance and normal are written only on a hit.
    if (shape.kind == WorldShape::Kind::Box)
        return RaycastBox(shape, origin, direction, maxDistance, distance, normal);
    return RaycastRounded(shape, origin, direction, maxDistance, distance, normal);
}

// Moeller-Trumbore.
bool RaycastTriangle(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& origin,
                     const Vector3& direction, float maxDistance, float& distance, Vector3& normal) {
    const Vector3 e1 = b - a;
    const Vector3 e2 = c - a;
    const Vector3 p = Vector3::Cross(direction, e2);
    const float determinant = Vector3::Dot(e1, p);
    // Close to 0 when the ray runs parallel to the triangle's plane or the triangle has no area;
    // dividing would blow up.
    if (std::abs(determinant) < 1e-12f) return false;
    const float inverse = 1.0f / determinant;
    const Vector3 s = origin - a;
    const float u = Vector3::Dot(s, p) * inverse;
    // u and v are the shares of e1 and e2 that lead from a to the hit. Both have to be at least 0,
    // and a sum above 1 lies past the edge from b to c.
    if (u < 0.0f || u > 1.0f) return false;
    const Vector3 q = Vector3::Cross(s, e1);
    const float v = Vector3::Dot(direction, q) * inverse;
    if (v < 0.0f || u + v > 1.0f) return false;
    // For a = (0,0,0), b = (1,0,0), c = (0,1,0) and a ray from (0.25, 0.25, -2) along +z, u and v
    // are 0.25 and t is 2; the normal +z is then flipped to -z to face the ray.
    const float t = Vector3::Dot(e2, q) * inverse;
    if (t < 0.0f || t > maxDistance) return false;
    distance = t;
    normal = Vector3::Cross(e1, e2).Normalized();
    if (Vector3::Dot(normal, direction) > 0.0f) normal = -normal;
    return true;
}

}  // namespace bt
