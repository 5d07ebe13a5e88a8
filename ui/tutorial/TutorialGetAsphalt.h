#pragma once
// Step GetAsphalt, on the mixer's output pad: points once asphalt waits there; done when the worker carries
// some.
#include "gameplay/containers/ContainerObject.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "ui/tutorial/TutorialStep.h"

class TutorialGetAsphalt : public TutorialStep {
public:
    // The pad's tray: the step unlocks once asphalt waits in it.
    bt::Handle<ContainerObject> container;

protected:
    void OnFirstFrame() override;
};
