#pragma once
// Step DigStone: the arrow points at the stone mound; done when the stone load is full.
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "ui/tutorial/TutorialStep.h"

class TutorialDigStone : public TutorialStep {
public:
    // The stone mound to dig.
    bt::Handle<bt::GameObject> target;

protected:
    void OnFirstFrame() override;
};
