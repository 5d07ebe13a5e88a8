#pragma once
// A cell of a grid (row i, column j), as the sprite splitter counts them.
#include "platform/math/Math.h"

struct Pos {
    int i = 0;
    int j = 0;

    Pos() = default;
    constexpr Pos(int i, int j) : i(i), j(j) {}
    // Halves go to the even neighbour, so 2.5 and 1.5 both land on 2.
    Pos(float i, float j) : i(bt::Math::RoundToInt(i)), j(bt::Math::RoundToInt(j)) {}

    friend constexpr bool operator==(const Pos&, const Pos&) = default;
};
