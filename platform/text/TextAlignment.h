#pragma once
// Where a block of text sits in its box: upper, middle or lower for the block, left, centre or right
// for each line. Listed row by row, three to a row; layout reads the row and column from that order.
namespace bt {

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

}  // namespace bt
