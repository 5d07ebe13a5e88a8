/*
 * Registers the LevelUp step, with its target and two conditions.
 */
#include "ui/tutorial/TutorialLevelUp.h"

#include "framework/Manager/MoneyManager.h"

void TutorialLevelUp::OnFirstFrame() {
    const bt::Handle<TutorialLevelUp> self(this);
    bt::GameObject* target =
        Require(static_cast<bool>(this->target), "target") ? this->target.Get() : nullptr;
    Regist(
        Tutorial::LevelUp, target,
        [self] {
            // 299 keeps the step locked, 300 opens it. Money spent after the arrow points does not
            // lock it again.
            return self && ZOLVEK::Manager::MoneyManager::Instance() &&
                   ZOLVEK::Manager::MoneyManager::Instance()->Money() >= 300;
        },
        [self] { return self && WorkerCloserThan(self->target.Get(), 3.0f); });
}
