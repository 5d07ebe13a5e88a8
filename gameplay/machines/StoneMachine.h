#pragma once
// A crusher: it takes a chunk from its input pad's tray once an interval, jumps it onto its conveyor
// (intake), carries it to the crushing point, breaks it into targetCount pieces of targetType there
// and carries those to its output pad's tray (delivery). FactoryLine steps it; it is busy while its
// input tray or any station holds a piece.
#include <vector>

#include "gameplay/machines/StoneMachineAnimation.h"
#include "gameplay/machines/StoreMachine.h"
#include "gameplay/pieces/CollectableObjectBase.h"
#include "gameplay/pieces/StackObjectType.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

class StoneMachine : public bt::Component {
public:
    using Pieces = std::vector<bt::Handle<CollectableObjectBase>>;

    static constexpr float IntakeJumpTime = 0.3f;
    static constexpr float BeltTime = 1.0f;
    static constexpr float CrushTime = 0.2f;

    bt::Handle<StoneMachineAnimation> stoneMachineAnimation;
    // The input pad: the crusher takes from its tray.
    bt::Handle<StoreMachine> getMachine;
    // The output pad: the crusher adds to its tray.
    bt::Handle<StoreMachine> setMachine;
    // The conveyor's stations: intake, crushing point, delivery.
    bt::Handle<bt::GameObject> startTrans;
    bt::Handle<bt::GameObject> middleTrans;
    bt::Handle<bt::GameObject> endTrans;
    StackObjectType targetType = StackObjectType::Sand;
    // Crushed pieces per input piece.
    int targetCount = 1;
    // Seconds between two intakes.
    float interval = 1.0f;
    float lastUpdateTime = 0.0f;
    // Pieces that have reached the intake, the crushing point, and, newly made, wait to be delivered.
    Pieces startList;
    Pieces middleList;
    Pieces endList;

    // The input tray holds a piece or a station does.
    bool CanStartLine() const;
    // One step: belt, intake, conveyor, crushing, delivery.
    void GameUpdate();
    // Its pads, stations and animation are all there; without them it stands still.
    bool IsComplete() const;

protected:
    void OnCreated() override;

private:
    void Intake(float now);
    void Convey();
    void Crush();
    void Deliver();
};
