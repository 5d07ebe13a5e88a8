#pragma once
// Base of the seven step components: each registers its step with the tutorial before its first
// frame. Conditions ask the live worker and read false without one, and false once the component
// that registered them is gone.
#include "gameplay/containers/ContainerController.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "ui/tutorial/Tutorial.h"
#include "ui/tutorial/TutorialInfo.h"

class TutorialStep : public bt::Component {
protected:
    void Regist(Tutorial step, bt::GameObject* target, TutorialInfo::Condition unlockCondition,
                TutorialInfo::Condition finishCondition);
    // A reference field the step needs: logged with the step's path when empty.
    bool Require(bool present, const char* field) const;

    static ContainerController* WorkerBack();
    static bool WorkerCloserThan(const bt::GameObject* target, float distance);
};
