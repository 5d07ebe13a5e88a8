#pragma once
// A collider's solid in world space, the one form that contacts, overlaps and ray casts work on: a
// segment grown by a radius (a sphere is a segment of no length, a capsule one with a length) or an
// oriented box. Bodies never turn, so moving a shape during a step is a translation.
#include <cstdint>

#include "platform/math/Bounds.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"

namespace bt {

struct WorldShape {
    enum class Kind : std::uint8_t { Rounded, Box };

    Kind kind = Kind::Rounded;
    // Rounded: the core segment and the radius around it.
    Vector3 start;
    Vector3 end;
    float radius = 0.0f;
    // Box: centre, unit axes and half sizes along them.
    Vector3 center;
    Vector3 axes[3] = {Vector3::Right(), Vector3::Up(), Vector3::Forward()};
    Vector3 extents;

    static WorldShape Rounded(const Vector3& start, const Vector3& end, float radius);
    static WorldShape Box(const Vector3& center, const Vector3 (&axes)[3], const Vector3& extents);
    static WorldShape Box(const Bounds& bounds);

    void Translate(const Vector3& delta);
    friend bool operator==(const WorldShape&, const WorldShape&) = default;
    Bounds GetBounds() const;
    // The interval the shape covers along a unit axis.
    void Project(const Vector3& axis, float& lo, float& hi) const;
};

// The world directions of an object's local axes and its scale along each: the lengths of the
// matrix columns. A column squashed to nothing keeps the world axis with a scale of 0.
struct ScaledAxes {
    Vector3 axes[3];
    float scale[3];

    explicit ScaledAxes(const Matrix4x4& localToWorld);
};

// How far, and along which unit normal (pointing from b towards a), a has to move to stop
// overlapping b.
struct Penetration {
    Vector3 normal;
    float depth = 0.0f;
};

// True when the shapes overlap or touch; out is then the shortest push out found.
bool FindPenetration(const WorldShape& a, const WorldShape& b, Penetration& out);
// The same answer without the push: a sphere against a box asks only for the box's nearest point,
// which trigger contacts (most of them pick-up spheres) need every step.
bool Overlap(const WorldShape& a, const WorldShape& b);
// The same push when they overlap; when they are apart, the axis that parts them most, with a
// negative depth (at most the gap between them).
Penetration MeasurePenetration(const WorldShape& a, const WorldShape& b);

// Where a ray (unit direction) first enters the shape, no farther than maxDistance. A ray that
// starts inside the shape misses it: there is no surface to report.
bool RaycastShape(const WorldShape& shape, const Vector3& origin, const Vector3& direction, float maxDistance,
                  float& distance, Vector3& normal);
// Both faces count; the normal faces the ray.
bool RaycastTriangle(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& origin,
                     const Vector3& direction, float maxDistance, float& distance, Vector3& normal);

}  // namespace bt
