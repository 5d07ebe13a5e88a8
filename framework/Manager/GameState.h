#pragma once
// The coarse state of a run. Values start at 1000, so 0 is free to mean "no state yet".
#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace ZOLVEK::Manager {

enum class GameState : int {
    None = 1000,
    Ready = 1001,
    Playing = 1002,
    Pause = 1003,
    Fail = 1004,
    Complete = 1005
};

// Declaration order; the state log and the type registry both read names from here.
inline constexpr std::array<std::pair<std::string_view, GameState>, 6> GameStateNames{{
    {"None", GameState::None},
    {"Ready", GameState::Ready},
    {"Playing", GameState::Playing},
    {"Pause", GameState::Pause},
    {"Fail", GameState::Fail},
    {"Complete", GameState::Complete},
}};

// An undeclared value is shown as its number.
inline std::string GameStateName(GameState state) {
    for (const auto& [name, value] : GameStateNames)
        if (value == state) return std::string(name);
    return std::to_string(static_cast<int>(state));
}

}  // namespace ZOLVEK::Manager
