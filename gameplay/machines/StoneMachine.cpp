/*
 * Moves pieces through three stations by tweens: a finished tween puts its piece on the next
 * station's list, and the next step empties that list by starting the following tween. Intake
 * leads to startList and Convey to middleList, Crush fills endList directly, and Deliver ends at
 * the output tray. A piece in mid-tween is on no list. A chunk needs at least 0.3 + 1 seconds from
 * the input tray to the crushing point, and its products 1 more to the output.
 */
#include "gameplay/machines/StoneMachine.h"

#include "gameplay/pieces/StackObjectManager.h"
#include "platform/audio/Audio.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/math/Quaternion.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace {
// More than a belt ever holds at once, so the lists never grow during play.
constexpr size_t StationRoom = 32;
}  // namespace

void StoneMachine::OnCreated() {
    startList.reserve(StationRoom);
    middleList.reserve(StationRoom);
    endList.reserve(StationRoom);
}

bool StoneMachine::IsComplete() const {
    return stoneMachineAnimation.Get() && StoreMachine::TrayOf(getMachine) && StoreMachine::TrayOf(setMachine) && startTrans.Get() &&
           middleTrans.Get() && endTrans.Get();
}

// The stations count as well as the tray, so pieces already listed are still carried on after the
// tray runs empty.
bool StoneMachine::CanStartLine() const {
    const ContainerObject* input = StoreMachine::TrayOf(getMachine);
    return (input && !input->Empty()) || !startList.empty() || !middleList.empty() || !endList.empty();
}

void StoneMachine::GameUpdate() {
    if (!IsComplete()) return;
    stoneMachineAnimation->Play();
    Intake(GetGameObject().GetWorld().GetClock().Time());
    Convey();
    // Crushing before delivery lets new pieces set off for the output in the same frame they are
    // made.
    Crush();
    Deliver();
}

void StoneMachine::Intake(float now) {
    if (now - lastUpdateTime <= interval) return;
    // Set before the tray is asked, so finding it empty also costs a full interval.
    lastUpdateTime = now;
    CollectableObjectBase* piece = StoreMachine::TrayOf(getMachine)->SubRoom();
    if (!piece) return;
    bt::Transform& moved = piece->GetTransform();
    // It leaps as high as it stood on the tray's stack.
    const float power = moved.LocalPosition().y;
    const bt::Handle<StoneMachine> self = this;
    const bt::Handle<CollectableObjectBase> landed = piece;
    bt::Tween::Jump(moved, startTrans->GetTransform().Position(), power, 1, IntakeJumpTime).OnComplete([self, landed] {
        if (StoneMachine* machine = self.Get(); machine && landed.Get()) machine->startList.push_back(landed);
    });
}

void StoneMachine::Convey() {
    const bt::Vector3 crushingPoint = middleTrans->GetTransform().Position();
    const bt::Handle<StoneMachine> self = this;
    for (const bt::Handle<CollectableObjectBase>& carried : startList) {
        CollectableObjectBase* piece = carried.Get();
        if (!piece) continue;
        bt::Tween::Move(piece->GetTransform(), crushingPoint, BeltTime)
            .SetEase(bt::Ease::Linear)
            .OnComplete([self, carried] {
                if (StoneMachine* machine = self.Get(); machine && carried.Get()) machine->middleList.push_back(carried);
            });
    }
    // Each piece must get one tween only; left on the list, it would start another in the next
    // step. The callbacks hold their own copies of the handles, so clearing the list does not
    // affect them.
    startList.clear();
}

void StoneMachine::Crush() {
    if (middleList.empty()) return;
    StackObjectManager* factory = StackObjectManager::Instance();
    const bt::Vector3 crushingPoint = middleTrans->GetTransform().Position();
    for (const bt::Handle<CollectableObjectBase>& arrived : middleList) {
        CollectableObjectBase* piece = arrived.Get();
        if (!piece) continue;
        stoneMachineAnimation->BreakStoneAnim();
        bt::Audio::Play("Crusher");
        // The chunk shrinks for 0.2 seconds and only then goes back to its pool, while its
        // products are made at once.
        bt::Tween::Scale(piece->GetTransform(), 0.0f, CrushTime).SetEase(bt::Ease::InBack).OnComplete([arrived] {
            CollectableObjectBase* crushed = arrived.Get();
            if (StackObjectManager* pieces = StackObjectManager::Existing(); crushed && pieces)
                pieces->RecycleCollectableObject(crushed);
        });
        // Two chunks with a targetCount of 3 put six pieces on endList; a null from the factory is
        // left out.
        for (int i = 0; i < targetCount; ++i)
            if (CollectableObjectBase* made = factory->GetCollectableObject(targetType, crushingPoint, bt::Quaternion::Identity()))
                endList.push_back(made);
    }
    middleList.clear();
}

void StoneMachine::Deliver() {
    const bt::Vector3 delivery = endTrans->GetTransform().Position();
    const bt::Handle<StoneMachine> self = this;
    for (const bt::Handle<CollectableObjectBase>& made : endList) {
        CollectableObjectBase* piece = made.Get();
        if (!piece) continue;
        bt::Tween::Move(piece->GetTransform(), delivery, BeltTime).SetEase(bt::Ease::Linear).OnComplete([self, made] {
            StoneMachine* machine = self.Get();
            CollectableObjectBase* piece = made.Get();
            if (!machine || !piece) return;
            // Looked up on landing, a second after the piece set off, because the pad or its tray
            // may be gone by then.
            ContainerObject* output = StoreMachine::TrayOf(machine->setMachine);
            // A full output tray: the piece goes back to its pool rather than lie about the scene.
            if (!output || !output->AddRoom(piece))
                if (StackObjectManager* pieces = StackObjectManager::Existing()) pieces->RecycleCollectableObject(piece);
        });
    }
    endList.clear();
}
