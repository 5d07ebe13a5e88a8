#pragma once
// Step DigSand: the arrow points at the sand mound once the level plays; done when the worker carries big
// sand.
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "ui/tutorial/TutorialStep.h"

class TutorialDigSand : public TutorialStep {
public:
    // The sand mound to dig.
    bt::Handle<bt::GameObject> target;

protected:
    void OnFirstFrame() override;
};
