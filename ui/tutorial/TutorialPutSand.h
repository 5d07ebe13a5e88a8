#pragma once
// Step PutSand, on the pad that takes big sand: done when the worker carries none.
#include "platform/core/GameObject.h"
#include "ui/tutorial/TutorialStep.h"

class TutorialPutSand : public TutorialStep {
protected:
    void OnFirstFrame() override;
};
