#pragma once
// Step PutStone, on the pad that takes stones: done when the worker carries none.
#include "platform/core/GameObject.h"
#include "ui/tutorial/TutorialStep.h"

class TutorialPutStone : public TutorialStep {
protected:
    void OnFirstFrame() override;
};
