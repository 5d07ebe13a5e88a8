#pragma once
// The mixer: while every input tray holds a piece it takes one from each (one set a frame; the
// crushers' pace limits it), jumps them into its intake and, waitTime after they have arrived (half a
// second after they left), puts targetCount pieces of targetType on its output pad's tray.
// FactoryLine steps it.
#include <vector>

#include "gameplay/machines/CompositeMachineAnimation.h"
#include "gameplay/machines/StoreMachine.h"
#include "gameplay/pieces/StackObjectType.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

class CompositeMachine : public bt::Component {
public:
    static constexpr float IntakeJumpTime = 0.3f;
    static constexpr float IntakeJumpPower = 0.5f;
    // A batch counts from when its ingredients have landed in the intake.
    static constexpr float ArrivalDelay = 0.5f;

    // The input pads, one per ingredient.
    std::vector<bt::Handle<StoreMachine>> getMachines;
    bt::Handle<StoreMachine> setMachine;
    // Where the ingredients jump in.
    bt::Handle<bt::GameObject> startTrans;
    // Product pieces per batch.
    int targetCount = 1;
    StackObjectType targetType = StackObjectType::Asphalt;
    // Mixing time in seconds.
    float waitTime = 2.0f;
    // One entry per batch in the mixer: game-clock time its ingredients arrived.
    std::vector<float> compositeStartTimeList;
    bt::Handle<CompositeMachineAnimation> compositeMachineAnimation;

    // A batch is mixing, or every input tray holds a piece.
    bool CanStartLine() const;
    // Pulse and smoke, intake, then output.
    void GameUpdate();
    // It has inputs, its output pad, intake and animation; without them it stands still.
    bool IsComplete() const;

protected:
    void OnCreated() override;

private:
    bool EveryInputHolds() const;
    void Intake(float now);
    void Output(float now);
};
