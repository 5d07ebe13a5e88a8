/*
 * Takes a JSON snapshot of the panels on screen. Two early returns give an empty object until the
 * game manager exists and the UI manager is initialised; after that the active panels are listed
 * and the main panel, if found, adds its form state and money text.
 */
#include "ui/panels/PanelsReport.h"

#include "framework/Manager/GameManager.h"
#include "platform/core/Transform.h"
#include "ui/framework/UIManager.h"
#include "ui/panels/MainPanel.h"

nlohmann::json PanelsReport() {
    using namespace ZOLVEK::Manager;
    // The game manager builds the panels as it boots; asking the registry before would make one.
    if (!GameManager::Existing()) return nlohmann::json::object();
    UIManager& ui = *UIManager::Instance();
    if (!ui.isInit) return nlohmann::json::object();
    nlohmann::json report = {{"panels", nlohmann::json::array()}};
    for (const auto& [key, panel] : ui.UIMap) {
        const bt::GameObject* object = panel->sceneObject.Get();
        if (object && object->ActiveInHierarchy()) report["panels"].push_back(key);
    }
    const auto found = ui.UIMap.find("MainPanel");
    const auto* main =
        found == ui.UIMap.end() ? nullptr : dynamic_cast<const ZOLVEK::UIFramework::MainPanel*>(found->second.get());
    if (!main) return report;
    const bt::RectLayout* form = main->RoadNamespace.Get();
    // The scale decides, not the active flag: a form still shrinking at 0.4 reads as open, and a
    // missing form as closed.
    report["form"] = form && form->GetTransform().LocalScale().x > 0.0f ? "open" : "closed";
    if (const bt::TextLabel* money = main->Count.Get()) report["moneyLabel"] = money->text;
    return report;
}
