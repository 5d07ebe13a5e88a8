/*
 * Keeps window data keyed by the panel's address, so two instances of one class have separate
 * entries and removal needs the pointer that was registered. Misses and duplicates are logged and
 * the call carries on.
 */
#include "ui/framework/UIDataManager.h"

#include "framework/Extend.h"

namespace ZOLVEK::Manager {

namespace {

std::string TextOf(const UIFramework::UIComponent* com) {
    return com ? com->ToString() : "null";
}

}  // namespace

void UIDataManager::Register(const UIFramework::UIComponent* com, UIFramework::WinData data) {
    if (!com) {
        Extend::Error("ComMap: no component given for " + data.ToString());
        return;
    }
    // try_emplace leaves an existing entry untouched, so the first data given for a panel stays.
    if (!ComDataMap.try_emplace(com, std::move(data)).second) Extend::Error("ComMap contains " + TextOf(com));
}

UIFramework::WinData UIDataManager::GetUIData(const UIFramework::UIComponent* com) {
    if (auto found = ComDataMap.find(com); found != ComDataMap.end()) return found->second;
    Extend::Error("ComMap dont contain " + TextOf(com));
    return {};
}

void UIDataManager::Remove(const UIFramework::UIComponent* com) {
    if (ComDataMap.erase(com) == 0) Extend::Error("ComMap dont contain " + TextOf(com));
}

}  // namespace ZOLVEK::Manager
