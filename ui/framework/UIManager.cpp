/*
 * Creates the panels, keeps them by key and hands them out. The constructor passes the "[UI]" root
 * to UI before Initialize can make a panel, since a panel's scene object is parented to that root.
 * Initialize registers, wakes and adds each panel in turn, then runs the waiting actions.
 */
#include "ui/framework/UIManager.h"

#include "framework/AttributeHelp.h"
#include "framework/Extend.h"
#include "framework/ReflectionHelp.h"
#include "platform/core/World.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIDataManager.h"
#include "ui/framework/WinAttribute.h"

namespace ZOLVEK::Manager {

namespace {

void LogRed(const std::string& text) {
    Extend::Log(Extend::Colorful(text, bt::Color::Red()));
}

}  // namespace

UIManager::UIManager() {
    bt::World* world = bt::World::Current();
    bt::GameObject* root = world ? world->Find("[UI]") : nullptr;
    // Without the root the panels are still built and bound, as root objects of the scene.
    if (!root) Extend::Error("[UI] 不存在！");
    UIFramework::UI::Initialize(root);
}

void UIManager::Initialize() {
    if (isInit) {
        Extend::Warn("UIManager: Initialize has run already; the panels are not built again");
        return;
    }
    for (const bt::TypeInfo* type : WinAttribute::Windows()) {
        std::shared_ptr<UIFramework::UIComponent> panel =
            ReflectionHelp::CreateInstance<UIFramework::UIComponent>(type);
        if (!panel) {
            Extend::Error("UIManager: " + type->fullName +
                          " carries WinAttribute but cannot be made as a UIComponent");
            continue;
        }
        const UIFramework::WinData& data = AttributeHelp<WinAttribute>::Of(*type)->Data;
        // Registration has to come before Awake, whose Build looks up the template path by this
        // same pointer. A window marked None gets no entry, so Build would find no path for it.
        if (data.winEnum != UIFramework::WinEnum::None)
            UIDataManager::Instance()->Register(panel.get(), data);
        panel->Awake();
        AddUI(std::move(panel));
    }
    // Set before the loop, so an action registered from inside another takes the immediate branch
    // and the vector does not grow while one of its elements is running.
    isInit = true;
    // By index: an action may register another, which then runs at once and is not appended.
    for (std::size_t i = 0; i < onAfterUIInit.size(); ++i) onAfterUIInit[i]();
}

void UIManager::AddUI(std::shared_ptr<UIFramework::UIComponent> com) {
    if (!com) return;
    everyPanel.push_back(com);
    bt::GameObject* object = com->sceneObject.Get();
    if (!object) {
        Extend::Error("UIManager: " + com->ToString() +
                      " has no scene object to be keyed by; it is not added");
        return;
    }
    // An object named "Main" gives the key "MainPanel", which Get and Destory form from the
    // class's short name.
    const std::string key = object->Name() + "Panel";
    // With a key already taken, the earlier panel keeps it and the later one is held by everyPanel
    // alone.
    if (!UIMap.try_emplace(key, std::move(com)).second) LogRed("UI has contained " + key);
}

std::vector<bt::Handle<bt::RectLayout>> UIManager::MatchableColleation() {
    std::vector<bt::Handle<bt::RectLayout>> all;
    for (const auto& [key, panel] : UIMap)
        all.insert(all.end(), panel->MatchableList.begin(), panel->MatchableList.end());
    return all;
}

void UIManager::RegistAfterUIIInitAction(std::function<void()> action) {
    if (!action) return;
    if (isInit)
        action();
    else
        onAfterUIInit.push_back(std::move(action));
}

UIFramework::UIComponent* UIManager::Find(const std::string& key, bool logMissing) {
    if (auto found = UIMap.find(key); found != UIMap.end()) return found->second.get();
    if (logMissing) LogRed("UI dont contains " + key);
    return nullptr;
}

void UIManager::Remove(const std::string& key) {
    UIFramework::UIComponent* panel = Find(key, false);
    if (!panel) return;
    panel->Destory();
    UIDataManager::Instance()->Remove(panel);
    // Drops the map's share of the panel; everyPanel still holds one, so callbacks that captured
    // the panel keep a live object, though its scene object has been destroyed.
    UIMap.erase(key);
}

}  // namespace ZOLVEK::Manager
