/*
 * Gives the tutorial's step components their shared tools: passing a step and its two conditions
 * to TutorialManager, logging a missing field, and asking about the active Player. Nothing is kept
 * here; the worker is looked up afresh on each call.
 */
#include "ui/tutorial/TutorialStep.h"

#include <string>

#include "gameplay/player/Player.h"
#include "platform/log/Log.h"
#include "ui/tutorial/TutorialManager.h"

void TutorialStep::Regist(Tutorial step, bt::GameObject* target, TutorialInfo::Condition unlockCondition,
                          TutorialInfo::Condition finishCondition) {
    if (TutorialManager* manager = TutorialManager::Instance())
        manager->RegistTutorial(step, target, std::move(unlockCondition), std::move(finishCondition));
}

bool TutorialStep::Require(bool present, const char* field) const {
    if (!present) bt::Log::Error(GetGameObject().Path() + ": the tutorial step has no " + field + " set");
    return present;
}

ContainerController* TutorialStep::WorkerBack() {
    Player* worker = Player::Active();
    return worker ? worker->container.Get() : nullptr;
}

bool TutorialStep::WorkerCloserThan(const bt::GameObject* target, float distance) {
    const Player* worker = Player::Active();
    if (!worker || !target) return false;
    const bt::Vector3 apart = worker->GetTransform().Position() - target->GetTransform().Position();
    // Squared lengths are compared, which spares a square root. With distance 3, a gap of 2 passes
    // (4 < 9) and a gap of exactly 3 does not.
    return apart.SqrMagnitude() < distance * distance;
}
