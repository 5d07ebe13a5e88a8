/*
 * Steps both crushers, or neither if one is absent or without work, and then the mixer, whose turn
 * does not depend on theirs.
 */
#include "gameplay/machines/FactoryLine.h"

void FactoryLine::OnFrame() {
    StoneMachine* stone = stoneMachine.Get();
    StoneMachine* sand = sandMachine.Get();
    if (stone && sand && stone->CanStartLine() && sand->CanStartLine()) {
        stone->GameUpdate();
        sand->GameUpdate();
    }
    CompositeMachine* mixer = compositeMachine.Get();
    if (!mixer) return;
    if (mixer->CanStartLine()) {
        mixer->GameUpdate();
    } else if (CompositeMachineAnimation* look = mixer->compositeMachineAnimation.Get()) {
        look->Play(false);
    }
}
