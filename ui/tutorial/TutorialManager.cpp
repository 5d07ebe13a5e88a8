/*
 * Takes the tutorial through its steps in enum order, at most one step per update. Step components
 * put their target and conditions into the map, and GameUpdate looks up the current one, points
 * the arrow when it unlocks and asks for its finish on later updates. Whether the arrow has a
 * target is the only record that a step has been unlocked.
 */
#include "ui/tutorial/TutorialManager.h"

#include <string>

#include "framework/PlayerPrefsHelp.h"
#include "framework/UpdateManager.h"
#include "platform/log/Log.h"
#include "ui/tutorial/Arrow.h"

namespace {
std::string StepNumber(Tutorial step) {
    return std::to_string(static_cast<int>(step));
}
}  // namespace

void TutorialManager::OnCreated() {
    MonoSingleton::OnCreated();
    const int stored = PlayerPrefsHelp::GetInt(tutorialKey, 0);
    const int finish = static_cast<int>(Tutorial::Finish);
    if (stored < 0 || stored > finish)
        bt::Log::Error("TutorialManager: stored progress \"" + std::string(tutorialKey) +
                       "\" = " + std::to_string(stored) + " is no step (0 to 7); reading it as " +
                       (stored < 0 ? "0" : "7"));
    // Out-of-range progress goes to the nearer end: -1 becomes 0 and starts over, 9 becomes 7 and
    // counts as finished.
    curTutorial = static_cast<Tutorial>(stored < 0 ? 0 : stored > finish ? finish : stored);
}

void TutorialManager::OnFirstFrame() {
    if (curTutorial == Tutorial::Finish) return;
    if (UpdateManager* updates = UpdateManager::Instance()) updates->Regist(this, UpdateMode::Update);
}

void TutorialManager::OnDestroying() {
    if (UpdateManager* updates = UpdateManager::Existing()) updates->Remove(this, UpdateMode::Update);
    MonoSingleton::OnDestroying();
}

void TutorialManager::RegistTutorial(Tutorial tutorialName, bt::GameObject* target,
                                     TutorialInfo::Condition unlockCondition,
                                     TutorialInfo::Condition finishCondition) {
    const TutorialInfo info(target, tutorialName < curTutorial, std::move(unlockCondition),
                            std::move(finishCondition));
    auto [entry, added] = tutorialMap.try_emplace(tutorialName, info);
    if (added) {
        // Arms the warning again, in case this step's target goes missing later.
        if (tutorialName == curTutorial) missingReported = false;
        return;
    }
    const bool pointedAtOld = tutorialName == curTutorial && Arrow::Active() && Arrow::Active()->HasTarget();
    entry->second = info;
    // With the arrow idle, the next update tests the new unlock condition and can point at the new
    // target.
    if (pointedAtOld) Arrow::Active()->ClearTarget();
}

TutorialInfo* TutorialManager::Current() {
    const auto found = tutorialMap.find(curTutorial);
    // GameUpdate calls the finish condition unchecked, so a step without one must count as
    // missing.
    if (found != tutorialMap.end() && found->second.target && found->second.finishCondition)
        return &found->second;
    if (!missingReported) {
        missingReported = true;
        bt::Log::Warning("TutorialManager: no live step " + StepNumber(curTutorial) +
                         " in this level; the tutorial waits for one");
    }
    return nullptr;
}

// False while the arrow already points, so SetTarget runs once per step rather than restarting its
// tweens at every update.
bool TutorialManager::CheckUnLock() {
    const Arrow* arrow = Arrow::Active();
    TutorialInfo* info = Current();
    // Without an arrow nothing can point, so the steps go by their finish conditions alone.
    if (!info || !arrow || arrow->HasTarget()) return false;
    return !info->unlockCondition || info->unlockCondition();
}

void TutorialManager::GameUpdate() {
    Arrow* arrow = Arrow::Active();
    TutorialInfo* info = Current();
    if (!info) {
        // The step's target went with its level: nothing to point at.
        if (arrow && arrow->HasTarget()) arrow->ClearTarget();
        return;
    }
    if (CheckUnLock()) {
        if (arrow) arrow->SetTarget(info->target.Get());
        return;
    }
    // Also reached while the step is still locked, so a goal met early completes the step without
    // the arrow.
    if (!info->finishCondition()) return;
    if (arrow) arrow->ClearTarget();
    curTutorial = static_cast<Tutorial>(static_cast<int>(curTutorial) + 1);
    missingReported = false;
    if (curTutorial == Tutorial::Finish)
        if (UpdateManager* updates = UpdateManager::Existing()) updates->Remove(this, UpdateMode::Update);
    // Saved after the step number is raised: finishing step 0 stores 1, and the next start resumes
    // there.
    PlayerPrefsHelp::Save(tutorialKey, static_cast<int>(curTutorial));
}
