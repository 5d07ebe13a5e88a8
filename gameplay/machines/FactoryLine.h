#pragma once
// Drives a level's production line each frame: the two crushers step together, and only in frames
// in which both have work (one with work waits, pieces on its belt included, while the other has
// none); the mixer steps whenever it can and rests, without pulse or smoke, otherwise.
#include "gameplay/machines/CompositeMachine.h"
#include "gameplay/machines/StoneMachine.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

class FactoryLine : public bt::Component {
public:
    bt::Handle<StoneMachine> stoneMachine;
    bt::Handle<StoneMachine> sandMachine;
    bt::Handle<CompositeMachine> compositeMachine;

protected:
    void OnFrame() override;
};
