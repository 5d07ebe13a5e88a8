// The overlap answer trigger contacts use must be the one the full push search gives.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "platform/math/Quaternion.h"
#include "platform/physics/Shape.h"

namespace {

using bt::Vector3;
using bt::WorldShape;

// Draws 3000 random pairs of a turned box and a second shape, and expects Overlap to give the same
// yes or no as FindPenetration.
TEST(ShapeOverlapTest, OverlapAnswersAsThePushSearchDoesForSpheresCapsulesAndBoxes) {
    // A fixed seed gives the same sequence of numbers on every run, so a case that fails can be
    // repeated by its number.
    std::mt19937 dice(11);
    auto between = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(dice); };
    int overlapping = 0;
    int compared = 0;
    for (int k = 0; k < 3000; ++k) {
        const bt::Quaternion turn = bt::Quaternion::Euler(between(0, 360), between(0, 360), between(0, 360));
        const Vector3 axes[3] = {turn * Vector3::Right(), turn * Vector3::Up(), turn * Vector3::Forward()};
        const WorldShape box = WorldShape::Box({between(-1, 1), between(-1, 1), between(-1, 1)}, axes,
                                               {between(0.1f, 2), between(0.1f, 2), between(0.1f, 2)});
        const Vector3 at{between(-4, 4), between(-4, 4), between(-4, 4)};
        // Spheres and boxes take short ways; capsules (a core of some length) the search itself.
        const Vector3 core = k % 3 == 0 ? Vector3{between(-1, 1), between(-1, 1), between(-1, 1)} : Vector3::Zero();
        const bt::Quaternion otherTurn = bt::Quaternion::Euler(between(0, 360), between(0, 360), between(0, 360));
        const Vector3 otherAxes[3] = {otherTurn * Vector3::Right(), otherTurn * Vector3::Up(), otherTurn * Vector3::Forward()};
        // One case in four has a box as the second shape. The others are rounded: spheres when the
        // core is zero, capsules otherwise.
        const WorldShape other = k % 4 == 1 ? WorldShape::Box(at, otherAxes, {between(0.1f, 2), between(0.1f, 2), between(0.1f, 2)})
                                            : WorldShape::Rounded(at, at + core, between(0.05f, 2.5f));
        if (core == Vector3::Zero()) {
            // Right at the surface either answer may round its own way.
            const float apart = bt::MeasurePenetration(other, box).depth;
            // Pairs within 0.0001 of touching are skipped and do not enter the totals.
            if (std::abs(apart) < 1e-4f) continue;
        }
        bt::Penetration push;
        const bool expected = bt::FindPenetration(other, box, push);
        ASSERT_EQ(bt::Overlap(other, box), expected) << "case " << k;
        // Asked again with the shapes swapped, since the answer must not depend on their order.
        ASSERT_EQ(bt::Overlap(box, other), expected) << "case " << k;
        overlapping += expected ? 1 : 0;
        ++compared;
    }
    // Both answers must occur often, or agreement could come from pairs that nearly all overlap or
    // nearly all miss.
    EXPECT_GT(overlapping, 300);
    EXPECT_GT(compared - overlapping, 300);
}

}  // namespace
