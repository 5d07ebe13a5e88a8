#pragma once
// The states a state machine knows.
#include <string>

enum class FSMState : int { None = 0, Idle = 1, Move = 2 };

// An undeclared value is shown as its number.
inline std::string FSMStateName(FSMState state) {
    switch (state) {
        case FSMState::None: return "None";
        case FSMState::Idle: return "Idle";
        case FSMState::Move: return "Move";
    }
    return std::to_string(static_cast<int>(state));
}
