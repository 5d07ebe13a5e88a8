#pragma once
// The kinds of piece: what the worker digs (SandBig, StoneMiddle), what the crushers make of them
// (Sand, StoneSmall), what the mixer makes (Asphalt) and what the tolls earn (Money).
#include <string>

enum class StackObjectType : int {
    Sand = 0,
    StoneMiddle = 1,
    StoneSmall = 2,
    Asphalt = 3,
    Money = 4,
    SandBig = 5,
};

// "SandBig", or the number of an undeclared value, for messages.
std::string StackObjectTypeName(StackObjectType type);
