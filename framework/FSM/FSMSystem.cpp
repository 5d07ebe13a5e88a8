/*
 * Looks the current behaviour up in the map afresh on each call, so Transition leaves through the
 * old state and enters through the new one.
 */
#include "framework/FSM/FSMSystem.h"

#include <utility>

#include "framework/Extend.h"

FSMBehaviourBase* FSMSystem::behaviour() const {
    auto found = fsmMap.find(state);
    return found == fsmMap.end() ? nullptr : found->second.get();
}

void FSMSystem::AddFSM(FSMState newState, std::shared_ptr<FSMBehaviourBase> newBehaviour) {
    if (!fsmMap.try_emplace(newState, std::move(newBehaviour)).second)
        Extend::Log(FSMStateName(newState) + "已经包含");
}

void FSMSystem::RemoveFSM() {
    if (fsmMap.erase(state) == 0) Extend::Log(FSMStateName(state) + "不包含");
}

void FSMSystem::Transition(FSMState newState) {
    // A state without a behaviour is passed over silently, which lets a new machine start out from
    // None.
    if (FSMBehaviourBase* leaving = behaviour()) leaving->OnExit();
    state = newState;
    if (FSMBehaviourBase* entering = behaviour()) entering->OnEnter();
}

void FSMSystem::OnRecycle() {
    for (auto& [key, held] : fsmMap)
        if (held) held->Recycle();
    fsmMap.clear();
}
