#pragma once
// The window data of every registered panel.
#include <map>

#include "framework/Manager/Singleton.h"
#include "ui/framework/UIComponent.h"
#include "ui/framework/WinData.h"

namespace ZOLVEK::Manager {

class UIDataManager : public Singleton<UIDataManager> {
public:
    std::map<const UIFramework::UIComponent*, UIFramework::WinData> ComDataMap;

    void Register(const UIFramework::UIComponent* com, UIFramework::WinData data);
    // The empty WinData, after logging, for a panel never registered.
    UIFramework::WinData GetUIData(const UIFramework::UIComponent* com);
    void Remove(const UIFramework::UIComponent* com);

private:
    friend class Singleton<UIDataManager>;
    UIDataManager() = default;
};

}  // namespace ZOLVEK::Manager
