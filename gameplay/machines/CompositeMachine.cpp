/*
 * Mixes pieces in overlapping batches: a step takes one piece from every input tray if all hold
 * one, then puts out the products of each batch whose waitTime is over. compositeStartTimeList
 * links the two halves: Intake appends to it and Output erases from it. CanStartLine reads it too,
 * so stepping goes on for batches under way after the trays run empty.
 */
#include "gameplay/machines/CompositeMachine.h"

#include "gameplay/pieces/StackObjectManager.h"
#include "platform/audio/Audio.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace {
// More batches than a mixer ever has under way, so the list never grows during play.
constexpr size_t BatchRoom = 64;
}  // namespace

void CompositeMachine::OnCreated() { compositeStartTimeList.reserve(BatchRoom); }

bool CompositeMachine::IsComplete() const {
    // With no inputs EveryInputHolds would be true, as it finds no tray to object to, so an empty
    // list is ruled out here.
    if (getMachines.empty() || !StoreMachine::TrayOf(setMachine) || !startTrans.Get() || !compositeMachineAnimation.Get())
        return false;
    for (const bt::Handle<StoreMachine>& input : getMachines)
        if (!StoreMachine::TrayOf(input)) return false;
    return true;
}

bool CompositeMachine::EveryInputHolds() const {
    for (const bt::Handle<StoreMachine>& input : getMachines) {
        const ContainerObject* tray = StoreMachine::TrayOf(input);
        if (!tray || tray->Empty()) return false;
    }
    return true;
}

bool CompositeMachine::CanStartLine() const { return !compositeStartTimeList.empty() || EveryInputHolds(); }

void CompositeMachine::GameUpdate() {
    if (!IsComplete()) return;
    compositeMachineAnimation->Play(true);
    const float now = GetGameObject().GetWorld().GetClock().Time();
    Intake(now);
    Output(now);
}

void CompositeMachine::Intake(float now) {
    // Only whole sets: taking some ingredients and stopping at an empty tray would waste them.
    if (!EveryInputHolds()) return;
    const bt::Vector3 intake = startTrans->GetTransform().Position();
    for (const bt::Handle<StoreMachine>& input : getMachines) {
        CollectableObjectBase* piece = StoreMachine::TrayOf(input)->SubRoom();
        // The piece lands 0.3 seconds later; a handle lets the callback find out whether it still
        // exists.
        const bt::Handle<CollectableObjectBase> used = piece;
        bt::Tween::Jump(piece->GetTransform(), intake, IntakeJumpPower, 1, IntakeJumpTime).OnComplete([used] {
            CollectableObjectBase* landed = used.Get();
            if (StackObjectManager* pieces = StackObjectManager::Existing(); landed && pieces)
                pieces->RecycleCollectableObject(landed);
        });
    }
    compositeStartTimeList.push_back(now + ArrivalDelay);
    bt::Audio::Play("Mixer");
}

void CompositeMachine::Output(float now) {
    ContainerObject* output = StoreMachine::TrayOf(setMachine);
    const bt::Vector3 here = GetTransform().Position();
    for (size_t i = 0; i < compositeStartTimeList.size();) {
        // Arrival is entered ahead of time: a set taken at 10.0 is listed as 10.5, gives -0.5 here
        // at first and, with a waitTime of 2, is due at 12.5.
        if (now - compositeStartTimeList[i] < waitTime) {
            ++i;
            continue;
        }
        // The next batch moves down to index i, so i must not advance.
        compositeStartTimeList.erase(compositeStartTimeList.begin() + static_cast<std::ptrdiff_t>(i));
        for (int k = 0; k < targetCount; ++k) output->AddRoom(targetType, here);
    }
}
