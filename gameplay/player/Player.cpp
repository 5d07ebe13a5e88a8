/*
 * Paints the roads under the worker and charges asphalt for it. Trigger events keep the list of
 * roads underfoot; while it has entries and AsphaltAvailable holds, OnFrame paints, then charges
 * the spending clock, then triggers the haptic. The charge takes a piece off the back at its first
 * unit, and asphaltCostCount with hasSubAsphalt is the account of that started piece. Half speed
 * goes through isHalfSpeed, whose callback scales the move behaviour's speed.
 */
#include "gameplay/player/Player.h"

#include "framework/JoyStickLink.h"
#include "framework/Manager/SpecialActionManager.h"
#include "framework/VibratorManager.h"
#include "gameplay/pieces/StackObjectManager.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace {
constexpr float HalfSpeed = 0.5f;
}  // namespace

bool Player::AsphaltAvailable() const {
    if (!JoyStickLink::Current().Down()) return false;
    ContainerController* back = container.Get();
    // A started piece has already left the back, so the room alone could read 0 while its units
    // are still being spent.
    return (back && back->GetRoom(StackObjectType::Asphalt) > 0) || asphaltCostCount > 0;
}

void Player::RemoveRoad(PlayerRoad& road) {
    road.EnableChangeCounter(false);
    for (auto it = roads.begin(); it != roads.end(); ++it)
        if (it->Get() == &road) {
            // Erasing invalidates the iterator, so the walk must end here. One match is enough, as
            // OnTriggerEntered adds no road twice.
            roads.erase(it);
            return;
        }
}

void Player::ActiveMove(bool enable) {
    if (bt::GameObject* panel = JoyStickLink::Current().Panel()) panel->SetActive(enable);
    if (PlayerMoveBehaviour* move = moveBehaviour.Get()) move->SetEnabled(enable);
}

void Player::CalcualteAsphaltCostCount() {
    // The count is raised before the piece leaves the back, so a room change reported as 0 still
    // finds a started piece and keeps the brush on.
    if (AsphaltBehaviour* clock = asphaltBehaviour.Get()) asphaltCostCount += clock->Cost();
    StackObjectManager* factory = StackObjectManager::Instance();
    // Between ticks there is nothing to do, and a factory without asphalt is then not asked every frame.
    if (asphaltCostCount == 0) return;
    // Only the first charge takes a piece. With a room of 10 and 2 units a tick, the first tick
    // removes it, the next four only count, and at 10 both fields are cleared for the next piece.
    if (!hasSubAsphalt) {
        ContainerController* back = container.Get();
        CollectableObjectBase* piece = back ? back->SubRoom(StackObjectType::Asphalt) : nullptr;
        if (piece && factory) factory->RecycleCollectableObject(piece);
        hasSubAsphalt = true;
    }
    const int pieceRoom = factory ? factory->GetCollectableObjectCostRoom(StackObjectType::Asphalt) : 0;
    // Units above the room are dropped, not carried over: 12 against a room of 10 restarts at 0.
    if (asphaltCostCount >= pieceRoom) {
        hasSubAsphalt = false;
        asphaltCostCount = 0;
    }
}

void Player::OnCreated() {
    active.Get() = this;
    bt::GameObject& object = GetGameObject();
    container = object.GetComponentInChildren<ContainerController>(true);
    moveBehaviour = object.GetComponent<PlayerMoveBehaviour>();
    asphaltBehaviour = object.GetComponent<AsphaltBehaviour>();
    isHalfSpeed.Regist(Callback<void(bool, bool)>::Bind(this, &Player::OnHalfSpeedChanged));
}

void Player::OnFirstFrame() {
    if (ContainerController* back = container.Get())
        back->RegistOnRoomChangeAction(StackObjectType::Asphalt,
                                       [self = bt::Handle<Player>(this)](int room, int maxRoom) {
                                           if (Player* player = self.Get())
                                               player->OnAsphaltRoomChanged(room, maxRoom);
                                       });
    using ZOLVEK::Manager::SpecialActionManager;
    if (SpecialActionManager* actions = SpecialActionManager::Instance())
        actions->RegistSpecialAction(SpecialAction::AddAsphalt, *this,
                                     SpecialActionManager::Action::Bind(this, &Player::AddAsphalt));
}

void Player::OnFrame() {
    // Leaving the last road, letting go of the stick and running dry all end here, so the full
    // speed comes back whichever happens first.
    if (roads.empty() || !AsphaltAvailable()) {
        isHalfSpeed.SetValue(false);
        ShowBrush(false);
        return;
    }
    // Painting comes before the charge, so the frame that spends the last unit still paints.
    Paint();
    CalcualteAsphaltCostCount();
    VibratorManager::Trigger(bt::HapticKind::Light);
}

void Player::OnDestroying() {
    // Another worker may have taken the slot since, and then it must stay.
    if (active.Get().Get() == this) active.Get().Reset();
}

void Player::OnTriggerEntered(bt::Collider& other) {
    PlayerRoad* road = other.GetGameObject().GetComponent<PlayerRoad>();
    if (!road) return;
    for (const auto& known : roads)
        if (known.Get() == road) return;
    // The clock is set only on stepping onto a first road; crossing to a second one while still on
    // the first leaves it running.
    if (roads.empty())
        if (AsphaltBehaviour* clock = asphaltBehaviour.Get()) clock->SetTime();
    road->EnableChangeCounter(true);
    roads.emplace_back(road);
}

void Player::OnTriggerExited(bt::Collider& other) {
    if (PlayerRoad* road = other.GetGameObject().GetComponent<PlayerRoad>()) RemoveRoad(*road);
}

void Player::OnHalfSpeedChanged(bool before, bool after) {
    // The value is also handed over once at registration, when nothing changed.
    if (before == after) return;
    PlayerMoveBehaviour* move = moveBehaviour.Get();
    if (!move) return;
    // Scaling in place keeps whatever speed was configured: 1.0 becomes 0.5 and then 1.0 again.
    // Each true needs its matching false, or the factor would pile up.
    move->speed *= after ? HalfSpeed : 1.0f / HalfSpeed;
}

void Player::OnAsphaltRoomChanged(int room, int maxRoom) {
    ShowBrush(room > 0 || asphaltCostCount > 0);
    // A tank filled to the brim starts over with whole pieces.
    if (room == maxRoom) {
        hasSubAsphalt = false;
        asphaltCostCount = 0;
    }
}

void Player::AddAsphalt() {
    Player* worker = Active();
    if (ContainerController* back = worker ? worker->container.Get() : nullptr)
        back->AddRoom(StackObjectType::Asphalt);
}

void Player::ShowBrush(bool show) {
    if (bt::GameObject* brush = asphaltPaint.Get()) brush->SetActive(show);
}

void Player::Paint() {
    // The last value written counts: a paved road ahead of a sand one sets false, then the sand
    // road sets true and ends the walk.
    for (const auto& handle : roads) {
        PlayerRoad* road = handle.Get();
        if (!road) continue;
        if (road->IsSandRoad()) {
            isHalfSpeed.SetValue(true);
            ShowBrush(true);
            break;
        }
        isHalfSpeed.SetValue(false);
    }
    // By index: a road that turns to asphalt leaves the list while it is walked.
    for (size_t i = 0; i < roads.size(); ++i)
        if (PlayerRoad* road = roads[i].Get()) road->GameUpdate();
}
