#pragma once
// What a state does: entered, updated by the machine's owner, left. A reference-pool object, so a
// machine's behaviours can be handed out again once it is recycled.
#include "framework/Manager/ReferenceBase.h"

class FSMBehaviourBase : public ZOLVEK::Manager::ReferenceBase {
public:
    virtual void OnEnter() = 0;
    virtual void OnUpdate() = 0;
    virtual void OnExit() = 0;
    virtual void OnRecycle() = 0;
};
