#pragma once
// Step LevelUp: points at the repair shop once there are 300 in money; done within 3 units of it.
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "ui/tutorial/TutorialStep.h"

class TutorialLevelUp : public TutorialStep {
public:
    // The repair shop.
    bt::Handle<bt::GameObject> target;

protected:
    void OnFirstFrame() override;
};
