#pragma once
// Runs the tutorial: for the current step, points the arrow once the step unlocks, and once it is
// done puts the arrow away and moves on, storing the progress under "totural". Never runs again once
// finished.
//
// A level without the current step's component leaves nothing to find: the manager waits with the
// arrow idle (and says so once) until a level registers the step. A step registered again (a level
// template carrying the step components once more, or the next level's) replaces the first: the newer
// component is the one alive, and an arrow still pointing at the old target is put away, to point
// again at the new one. A step whose target is gone counts as missing.
#include <map>
#include <string_view>

#include "framework/IUpdate.h"
#include "framework/Manager/MonoSingleton.h"
#include "ui/tutorial/Tutorial.h"
#include "ui/tutorial/TutorialInfo.h"

class TutorialManager : public ZOLVEK::Manager::MonoSingleton<TutorialManager>, public IUpdate {
public:
    static constexpr std::string_view tutorialKey = "totural";

    Tutorial curTutorial = Tutorial::DigSand;
    std::map<Tutorial, TutorialInfo> tutorialMap;

    void RegistTutorial(Tutorial tutorialName, bt::GameObject* target,
                        TutorialInfo::Condition unlockCondition, TutorialInfo::Condition finishCondition);
    bool CheckUnLock();
    void GameUpdate() override;

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnDestroying() override;

private:
    // The current step's entry when it is registered with a live target.
    TutorialInfo* Current();

    bool missingReported = false;
};
