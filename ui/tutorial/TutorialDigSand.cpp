/*
 * Registers the DigSand step, which unlocks in the Playing state and is done at the first big sand
 * on the worker's back.
 */
#include "ui/tutorial/TutorialDigSand.h"

#include "framework/Manager/GameManager.h"

void TutorialDigSand::OnFirstFrame() {
    // The conditions may run after this component is gone; the handle then makes them false.
    const bt::Handle<TutorialDigSand> self(this);
    bt::GameObject* target =
        Require(static_cast<bool>(this->target), "target") ? this->target.Get() : nullptr;
    Regist(
        Tutorial::DigSand, target,
        [self] {
            const auto* game = ZOLVEK::Manager::GameManager::Existing();
            return self && game && game->state == ZOLVEK::Manager::GameState::Playing;
        },
        [self] {
            ContainerController* back = WorkerBack();
            return self && back && back->GetRoom(StackObjectType::SandBig) != 0;
        });
}
