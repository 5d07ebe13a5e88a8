/*
 * Registers the DigStone step without an unlock condition; one stone is not enough, the
 * StoneMiddle load must reach its maximum.
 */
#include "ui/tutorial/TutorialDigStone.h"

void TutorialDigStone::OnFirstFrame() {
    const bt::Handle<TutorialDigStone> self(this);
    bt::GameObject* target =
        Require(static_cast<bool>(this->target), "target") ? this->target.Get() : nullptr;
    Regist(Tutorial::DigStone, target, nullptr, [self] {
        ContainerController* back = WorkerBack();
        return self && back && back->ReachMaxRoom(StackObjectType::StoneMiddle);
    });
}
