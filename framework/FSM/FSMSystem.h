#pragma once
// A small state machine: one behaviour per state, exit and enter on every transition. It never
// updates a behaviour itself; its owner calls `behaviour()->OnUpdate()` at its own pace.
#include <map>
#include <memory>

#include "framework/FSM/FSMBehaviourBase.h"
#include "framework/FSM/FSMState.h"

class FSMSystem {
public:
    FSMState state = FSMState::None;
    // None holds no behaviour, yet counts as present until the machine is recycled.
    std::map<FSMState, std::shared_ptr<FSMBehaviourBase>> fsmMap{{FSMState::None, nullptr}};

    // The current state's behaviour, or nullptr.
    FSMBehaviourBase* behaviour() const;
    // A state already present keeps its behaviour; the attempt is logged.
    void AddFSM(FSMState newState, std::shared_ptr<FSMBehaviourBase> newBehaviour);
    // Drops the current state's entry; the state itself stays.
    void RemoveFSM();
    // Also to the current state: its behaviour is left and entered again.
    void Transition(FSMState newState);
    // Recycles every behaviour and empties the map, None included.
    void OnRecycle();
};
