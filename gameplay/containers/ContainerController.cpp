/*
 * Routes calls to the container that holds a given piece type. OnCreated builds the type map from
 * the level's list, then runs the registrations that came in before it; later ones go straight to
 * their container. Apart from Clear, which walks the map, the operations look their container up
 * through Find, which reports a miss, so each caller only picks its own fallback answer.
 */
#include "gameplay/containers/ContainerController.h"

#include <string>
#include <utility>

#include "framework/Extend.h"
#include "platform/audio/Audio.h"
#include "platform/core/GameObject.h"
#include "platform/math/Color.h"

namespace {

void Report(std::string text) { Extend::Error(Extend::Colorful(text, bt::Color::Red())); }

}  // namespace

void ContainerController::OnCreated() {
    // Set before the waiting registrations run: while it is false, each of them would queue itself
    // again instead of reaching its container.
    isInited = true;
    for (size_t i = 0; i < cinfos.size(); ++i) {
        ContainerObject* container = cinfos[i].Get();
        std::string text = "ContainerController on \"";
        text.append(GetGameObject().Path()).append("\": cinfos[").append(std::to_string(i));
        if (!container) {
            Report(text.append("] is missing; it is left out"));
            continue;
        }
        // try_emplace leaves an existing entry alone, so of two containers with one type the
        // earlier in cinfos stays, and the later one falls through to the report.
        if (containerMap.try_emplace(container->stackObjectType, container).second) continue;
        text.append("] is a second container of StackObjectType ").append(StackObjectTypeName(container->stackObjectType));
        Report(text.append("; it is left out"));
    }
    // Moved out first: a registration run now registers at once and never appends.
    std::vector<std::function<void()>> waiting = std::move(onWaitInit);
    onWaitInit.clear();
    for (const auto& registration : waiting) registration();
}

bool ContainerController::AddRoom(CollectableObjectBase* piece) {
    if (!piece) return false;
    ContainerObject* container = Find(piece->stackObjectType, "AddRoom");
    // The piece's own type picks the container. The landing sound plays only for a piece that was
    // taken; a full container gives false and no sound.
    if (!container || !container->AddRoom(piece)) return false;
    bt::Audio::Play("PieceLand");
    return true;
}

bool ContainerController::AddRoom(StackObjectType type) {
    ContainerObject* container = Find(type, "AddRoom");
    // A piece that does not fit has already gone back to its pool inside the container's AddRoom,
    // so there is nothing to undo here.
    if (!container || !container->AddRoom(type, GetTransform().Position())) return false;
    bt::Audio::Play("PieceLand");
    return true;
}

CollectableObjectBase* ContainerController::SubRoom(StackObjectType type) {
    ContainerObject* container = Find(type, "SubRoom");
    return container ? container->SubRoom() : nullptr;
}

void ContainerController::RegistOnRoomChangeAction(StackObjectType type, ContainerObject::RoomChangeAction action) {
    if (!isInited) {
        // The type and the action are captured by value, because the caller's own are gone by the
        // time OnCreated runs the queue.
        onWaitInit.push_back([this, type, action = std::move(action)] { RegistOnRoomChangeAction(type, action); });
        return;
    }
    if (ContainerObject* container = Find(type, "RegistOnRoomChangeAction"))
        container->RegistOnRoomChangeAction(std::move(action));
}

void ContainerController::Clear() {
    for (auto& [type, container] : containerMap)
        if (ContainerObject* live = container.Get()) live->Clear();
}

bool ContainerController::ReachMaxRoom(StackObjectType type) {
    const ContainerObject* container = Find(type, "ReachMaxRoom");
    return !container || container->ReachMaxRoom();
}

int ContainerController::GetRoom(StackObjectType type) {
    const ContainerObject* container = Find(type, "GetRoom");
    // Units, not pieces: three pieces that cost 2 each read as 6.
    return container ? container->UsedRoom() : 0;
}

int ContainerController::GetMaxRoom(StackObjectType type) {
    const ContainerObject* container = Find(type, "GetMaxRoom");
    return container ? container->MaxRoom() : 0;
}

void ContainerController::FreshOnRoomChangeAction(StackObjectType type) {
    if (ContainerObject* container = Find(type, "FreshOnRoomChangeAction")) container->FreshOnRoomChangeAction();
}

ContainerObject* ContainerController::Find(StackObjectType type, std::string_view call) {
    const auto found = containerMap.find(type);
    // A container destroyed after the map was built leaves an empty handle here, which is reported
    // just like a type that never had one.
    if (found != containerMap.end())
        if (ContainerObject* container = found->second.Get()) return container;
    std::string text = "ContainerController on \"";
    text.append(GetGameObject().Path()).append("\".").append(call).append(": no container of StackObjectType ");
    Report(text.append(StackObjectTypeName(type)));
    return nullptr;
}
