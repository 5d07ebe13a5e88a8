#pragma once
// The registry of panels, keyed by their scene object's name followed by "Panel".
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/Manager/IUserInterface.h"
#include "framework/Manager/Singleton.h"
#include "platform/core/TypeName.h"
#include "ui/framework/UIComponent.h"

namespace ZOLVEK::Manager {

class UIManager : public Singleton<UIManager>, public IUserInterface {
public:
    // In key order; the game's panels are added in that order too.
    std::map<std::string, std::shared_ptr<UIFramework::UIComponent>> UIMap;
    std::vector<std::function<void()>> onAfterUIInit;
    bool isInit = false;

    // Builds every panel class marked with WinAttribute, in catalogue order, then runs the
    // actions waiting for it. A second call is refused: it would build every panel again.
    void Initialize() override;
    // A panel without a scene object has no key and is not added (logged).
    void AddUI(std::shared_ptr<UIFramework::UIComponent> com);
    std::vector<bt::Handle<bt::RectLayout>> MatchableColleation() override;
    // Runs at once after Initialize, else at its end.
    void RegistAfterUIIInitAction(std::function<void()> action) override;

    template <typename T>
    T* Get();
    template <typename T>
    void Destory();

private:
    friend class Singleton<UIManager>;
    UIManager();

    UIFramework::UIComponent* Find(const std::string& key, bool logMissing);
    void Remove(const std::string& key);

    // Every panel ever given to AddUI, kept or refused: the callbacks a panel registered in its
    // Awake hold on to it, so it lives as long as the registry does.
    std::vector<std::shared_ptr<UIFramework::UIComponent>> everyPanel;
};

template <typename T>
T* UIManager::Get() {
    return dynamic_cast<T*>(Find(std::string(bt::ShortTypeName<T>()), true));
}

template <typename T>
void UIManager::Destory() {
    Remove(std::string(bt::ShortTypeName<T>()));
}

}  // namespace ZOLVEK::Manager
