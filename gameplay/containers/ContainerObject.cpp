#include "gameplay/containers/ContainerObject.h"

#include <utility>

#include "framework/Extend.h"
#include "framework/Manager/GameManager.h"
#include "framework/Manager/LevelManager.h"
#include "framework/PlayerPrefsHelp.h"
#include "gameplay/containers/ContainerSortHideSelf.h"
#include "gameplay/pieces/StackObjectManager.h"
#include "platform/core/GameObject.h"
#include "platform/math/Quaternion.h"

void ContainerObject::OnCreated() {
    containerSortBase = GetGameObject().GetComponent<ContainerSortBase>();
    if (!containerSortBase.Get()) containerSortBase = &GetGameObject().AddComponent<ContainerSortHideSelf>();
    if (!roomLimit.Get()) roomLimit = GetGameObject().GetComponent<ContainerRoomLimit>();
}

void ContainerObject::OnFirstFrame() {
    if (!save) return;
    ID = ZOLVEK::Manager::GameManager::GetContainerID(*this);
    const int stored = PlayerPrefsHelp::GetInt(ID, 0);
    StackObjectManager* factory = StackObjectManager::Instance();
    for (int i = 0; i < stored; ++i)
        if (!AddNew(factory->GetCollectableObject(stackObjectType))) break;
    // The key starts with the level number: one that outlives the level (the worker's back) takes
    // its pieces under the next level's key, or a restart there would find it empty. The old level's
    // own containers are on their way out by then and keep their keys.
    auto rekey = [self = bt::Handle<ContainerObject>(this)](int) {
        ContainerObject* container = self.Get();
        if (!container || container->GetGameObject().IsDestroying()) return;
        container->ID = ZOLVEK::Manager::GameManager::GetContainerID(*container);
        container->StoreCount();
    };
    ZOLVEK::Manager::LevelManager::Instance()->RegistOnLevelChangeAction(
        ZOLVEK::Manager::StoredCounter::Listener::Keyed(this, std::move(rekey)));
}

bool ContainerObject::AddRoom(CollectableObjectBase* piece) {
    if (!piece || ReachMaxRoom()) return false;
    container.AddRoom(piece);
    piece->DisablePhysics();
    if (ContainerSortBase* layout = containerSortBase.Get()) layout->Sort(*piece);
    piece->inContainer.SetValue(GetGameObject().Layer());
    NotifyLimited();
    StoreCount();
    return true;
}

bool ContainerObject::AddRoom(StackObjectType type, bt::Vector3 position) {
    return AddNew(StackObjectManager::Instance()->GetCollectableObject(type, position, bt::Quaternion::Identity()));
}

bool ContainerObject::AddNew(CollectableObjectBase* piece) {
    if (!piece) return false;
    if (AddRoom(piece)) return true;
    // Nobody else knows of it: left out, it would stay in the scene outside every pool.
    StackObjectManager::Instance()->RecycleCollectableObject(piece);
    return false;
}

CollectableObjectBase* ContainerObject::SubRoom() {
    CollectableObjectBase* piece = container.SubRoom();
    if (!piece) return nullptr;
    if (ContainerSortBase* layout = containerSortBase.Get()) layout->Free();
    piece->inContainer.SetValue(-1);
    NotifyLimited();
    if (bt::GameObject* model = piece->render.Get(); model && !model->ActiveSelf()) model->SetActive(true);
    StoreCount();
    return piece;
}

void ContainerObject::RegistOnRoomChangeAction(RoomChangeAction action) {
    if (!action) return;
    action(UsedRoom(), MaxRoom());
    onRoomChange.push_back(std::move(action));
}

void ContainerObject::FreshOnRoomChangeAction() {
    const int used = UsedRoom();
    const int max = MaxRoom();
    // By index: a listener may register another, which has heard the values already.
    const size_t listeners = onRoomChange.size();
    for (size_t i = 0; i < listeners; ++i) onRoomChange[i](used, max);
}

void ContainerObject::Clear() {
    container.Clear();
    if (ContainerSortBase* layout = containerSortBase.Get()) layout->Clear();
}

int ContainerObject::UsedRoom() const {
    return container.Room() * StackObjectManager::Instance()->GetCollectableObjectCostRoom(stackObjectType);
}

int ContainerObject::MaxRoom() const {
    const ContainerRoomLimit* limit = roomLimit.Get();
    return limit ? limit->Room() : ContainerRoomLimit::Unlimited;
}

bool ContainerObject::ReachMaxRoom() const { return roomLimit.Get() && UsedRoom() >= MaxRoom(); }

void ContainerObject::NotifyLimited() {
    if (roomLimit.Get()) FreshOnRoomChangeAction();
}

void ContainerObject::StoreCount() {
    // Before its first frame a saved container has no key yet; its count is stored from then on.
    if (save && !ID.empty()) PlayerPrefsHelp::Save(ID, container.Room());
}
