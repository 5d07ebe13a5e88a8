#include "gameplay/containers/ContainerController.h"

#include <string>

#include "framework/Extend.h"
#include "gameplay/pieces/StackObjectManager.h"
#include "platform/core/GameObject.h"
#include "platform/math/Color.h"

namespace {

void Report(std::string text) { Extend::Error(Extend::Colorful(text, bt::Color::Red())); }

}  // namespace

void ContainerController::OnCreated() {
    for (size_t i = 0; i < capacities.size(); ++i) {
        const ContainerCapacity& capacity = capacities[i];
        if (containerMap.try_emplace(capacity.stackObjectType, Place{capacity.maxRoom, {}}).second) continue;
        std::string text = "ContainerController on \"";
        text.append(GetGameObject().Path()).append("\": capacities[").append(std::to_string(i));
        text.append("] is a second container of StackObjectType ").append(StackObjectTypeName(capacity.stackObjectType));
        Report(text.append("; it is left out"));
    }
}

bool ContainerController::AddRoom(CollectableObjectBase* piece) {
    if (!piece) return false;
    Place* place = Find(piece->stackObjectType, "AddRoom");
    if (!place || UsedRoom(piece->stackObjectType, *place) >= place->maxRoom) return false;
    place->container.AddRoom(piece);
    piece->DisablePhysics();
    // Waits here, where it was caught, until a stack layout flies it into its place.
    Extend::SetParent(&piece->GetGameObject(), &GetGameObject(), false);
    piece->inContainer.SetValue(GetGameObject().Layer());
    return true;
}

bool ContainerController::ReachMaxRoom(StackObjectType type) {
    const Place* place = Find(type, "ReachMaxRoom");
    return !place || UsedRoom(type, *place) >= place->maxRoom;
}

int ContainerController::GetRoom(StackObjectType type) {
    const Place* place = Find(type, "GetRoom");
    return place ? UsedRoom(type, *place) : 0;
}

ContainerController::Place* ContainerController::Find(StackObjectType type, std::string_view call) {
    const auto found = containerMap.find(type);
    if (found != containerMap.end()) return &found->second;
    std::string text = "ContainerController on \"";
    text.append(GetGameObject().Path()).append("\".").append(call).append(": no container of StackObjectType ");
    Report(text.append(StackObjectTypeName(type)));
    return nullptr;
}

int ContainerController::UsedRoom(StackObjectType type, const Place& place) {
    return place.container.Room() * StackObjectManager::Instance()->GetCollectableObjectCostRoom(type);
}
