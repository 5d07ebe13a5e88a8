/*
 * Boots the game from OnCreated, then runs the state switches. Screen adaptation comes last in the
 * boot, after the user interface that supplies its rectangles has been initialized. Switch calls
 * the listeners stored for the new state and only then records it; registration and removal edit
 * that same map.
 */
#include "framework/Manager/GameManager.h"

#include <algorithm>
#include <iterator>

#include "framework/DeviceInfo.h"
#include "framework/Extend.h"
#include "framework/Manager/IUserInterface.h"
#include "framework/Manager/LevelManager.h"
#include "framework/Manager/ResourceCollection.h"
#include "platform/core/World.h"
#include "platform/ui/RectLayout.h"

namespace ZOLVEK::Manager {

void GameManager::OnCreated() {
    // A duplicate boots too: the game has one GameManager and never loads another scene.
    MonoSingleton::OnCreated();
    GetGameObject().GetWorld().GetClock().SetTargetFrameRate(60);
    if (IUserInterface* ui = UserInterface())
        ui->Initialize();
    else
        Extend::Warn("GameManager: no user interface is plugged in, so no panels are built");
    ResourceCollection::Instance()->Load();
    AdaptScreen();
}

void GameManager::AdaptScreen() {
    const DeviceInfo::DeviceType device = DeviceInfo::CurrentDevice();
    if (device != DeviceInfo::DeviceType::Ads && device != DeviceInfo::DeviceType::iPad) return;
    Extend::Log(Extend::Colorful("UI进行适配屏幕", bt::Color::Green()));
    IUserInterface* ui = UserInterface();
    if (!ui) return;
    for (const bt::Handle<bt::RectLayout>& handle : ui->MatchableColleation()) {
        bt::RectLayout* rect = handle.Get();
        if (!rect) continue;
        bt::Transform& transform = rect->GetTransform();
        // Both changes build on the current values: a scale of 1.0 becomes 0.8, and a second pass
        // would give 0.64 and 140 down in total.
        transform.SetLocalScale(transform.LocalScale() * 0.8f);
        rect->SetAnchoredPosition(rect->AnchoredPosition() + bt::Vector2::Down() * 70.0f);
    }
}

void GameManager::Switch(GameState newState) {
    if (newState == state) return;
    Extend::Log(Extend::Colorful("游戏状态：切换" + GameStateName(newState), bt::Color::Magenta()));
    if (auto entry = StateActionMap.find(newState); entry != StateActionMap.end()) {
        // A copy: listeners that register or remove others during the call change the next switch.
        const std::vector<StateAction> listeners = entry->second;
        for (const StateAction& listener : listeners) listener();
    }
    // Set after the listeners, so a switch made inside one finishes first: from Ready to Playing,
    // a listener that switches to Pause leaves Pause as the last state and Playing as the current
    // one.
    _lastState = state;
    state = newState;
}

void GameManager::RegistStateAction(GameState forState, const StateAction& callback) {
    if (callback) StateActionMap[forState].push_back(callback);
}

void GameManager::RemoveStateAction(GameState forState, const StateAction& callback) {
    auto entry = StateActionMap.find(forState);
    if (entry == StateActionMap.end()) return;
    std::vector<StateAction>& listeners = entry->second;
    // Like taking a delegate out of a multicast one: its latest registration goes.
    auto found = std::find(listeners.rbegin(), listeners.rend(), callback);
    // A reverse iterator's base() is one past its element, hence the step. In {A, B, A}, removing
    // A erases index 2 and leaves {A, B}.
    if (found != listeners.rend()) listeners.erase(std::next(found).base());
}

std::string GameManager::GetContainerID(const bt::Component& container) {
    std::string id = std::to_string(LevelManager::Instance()->Level());
    const bt::Transform* node = &container.GetGameObject().GetTransform();
    // Stops at the node without a parent, so a container that is itself a root gets the bare level
    // number.
    for (; node->Parent(); node = node->Parent()) id.append(node->Owner().Name()).append("_");
    if (id.back() == '_') id.pop_back();
    return id;
}

}  // namespace ZOLVEK::Manager
