#pragma once
// Pure geometry of 2D polygons: hulls, areas and the contact of two convex outlines.
#include <optional>
#include <span>
#include <vector>

#include "platform/math/Vector2.h"

namespace bt {

// Counter-clockwise, without collinear points; fewer than three distinct points give what there is.
std::vector<Vector2> ConvexHull(std::span<const Vector2> points);
// Positive for a counter-clockwise outline.
float SignedArea(std::span<const Vector2> outline);

struct Contact2D {
    Vector2 normal;  // unit, pointing from the first polygon toward the second
    float depth = 0.0f;
};
// How far two convex counter-clockwise outlines overlap, along the axis where they overlap least;
// nullopt when they do not touch (touching edges do not count). Needs three points each.
std::optional<Contact2D> Collide(std::span<const Vector2> a, std::span<const Vector2> b);

}  // namespace bt
