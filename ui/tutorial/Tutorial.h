#pragma once
// The tutorial's steps in order; the stored progress is one of these as an int.

enum class Tutorial : int {
    DigSand = 0,
    PutSand = 1,
    DigStone = 2,
    PutStone = 3,
    GetAsphalt = 4,
    PaintRoad = 5,
    LevelUp = 6,
    Finish = 7,
};
