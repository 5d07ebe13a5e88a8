#pragma once
// Physics layer numbers the game compares objects' layers with. They are fixed, never looked up by
// name, so the scene's layer setup has to use these same numbers.
class Layer {
public:
    Layer() = delete;

    static constexpr int UI = 5;
    static constexpr int Player = 6;
    static constexpr int Ground = 7;
    static constexpr int UnAttach = 8;
    static constexpr int Car = 9;
    static constexpr int Dig = 10;
    static constexpr int Wall = 11;
    static constexpr int AI = 12;
    static constexpr int Obstacle = 13;
};
