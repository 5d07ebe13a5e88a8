#pragma once
// Step PaintRoad: the arrow points at the first road; done when the worker is within 3 units of it.
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "ui/tutorial/TutorialStep.h"

class TutorialPaintRoad : public TutorialStep {
public:
    // Where on the first road to walk to.
    bt::Handle<bt::GameObject> target;

protected:
    void OnFirstFrame() override;
};
