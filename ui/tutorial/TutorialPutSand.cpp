/*
 * Registers the PutSand step, open at once; a missing back does not count as one without sand.
 */
#include "ui/tutorial/TutorialPutSand.h"

void TutorialPutSand::OnFirstFrame() {
    const bt::Handle<TutorialPutSand> self(this);
    bt::GameObject* target = &GetGameObject();
    Regist(Tutorial::PutSand, target, nullptr, [self] {
        ContainerController* back = WorkerBack();
        return self && back && back->GetRoom(StackObjectType::SandBig) == 0;
    });
}
