#pragma once
// One registered step: where the arrow points, when it may point and when the step is done.
#include <functional>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

struct TutorialInfo {
    using Condition = std::function<bool()>;

    TutorialInfo(bt::GameObject* target, bool isFinished, Condition unlockCondition,
                 Condition finishCondition)
        : target(target),
          isFinished(isFinished),
          unlockCondition(std::move(unlockCondition)),
          finishCondition(std::move(finishCondition)) {}

    bt::Handle<bt::GameObject> target;
    // Whether the step lay before the current one at registration; the sequence goes by the
    // manager's current step alone.
    bool isFinished = false;
    // Empty: the arrow may point at once.
    Condition unlockCondition;
    Condition finishCondition;
};
