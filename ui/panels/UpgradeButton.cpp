/*
 * Builds one upgrade's button from a pooled object and sells levels through it. The constructor
 * fills in pictures and texts, then hands Refresh to the upgrade panel, which runs it at each
 * change of money. A press runs Buy, which raises the upgrade, rewrites the texts and refreshes
 * again. The upgrade is watched through a weak pointer, so the button goes dead once the upgrade
 * is gone.
 */
#include "ui/panels/UpgradeButton.h"

#include <string>

#include "framework/Manager/MoneyManager.h"
#include "framework/Manager/ObjectPool.h"
#include "framework/VibratorManager.h"
#include "platform/audio/Audio.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "ui/framework/UIManager.h"
#include "ui/panels/UpgradePanel.h"

namespace ZOLVEK::UIFramework {

UpgradeButton::UpgradeButton(bt::Transform& root, UpgradeBase& upgradeBase) : upgrade(upgradeBase.Alive()) {
    bt::GameObject* made = Manager::ObjectPool::Instance()->Instantiate(
        ButtonPath, bt::Vector3::Zero(), bt::Quaternion::Identity(), &root.Owner(), Manager::Space::Local);
    if (!made) return;
    sceneObject = made;
    made->SetName(upgradeBase.Key());
    made->GetTransform().SetLocalScale(bt::Vector3::One());
    Awake();
    SetButtonData(upgradeBase);
    // The panel runs the callback as it registers it, so the button starts out right. It holds a
    // bare `this` and is not taken off the list again, so the button has to live as long as the
    // panel.
    if (UpgradePanel* panel = Manager::UIManager::Instance()->Get<UpgradePanel>())
        panel->RegistOnUpdatePanelAction([this] { Refresh(); });
    if (bt::Button* button = UpGradeButton.Get()) button->AddClickListener([this] { Buy(); }, this);
}

void UpgradeButton::SetButtonData(UpgradeBase& upgradeBase) {
    const std::string& name = upgradeBase.Key();
    const std::string pictures(SpritePath);
    if (bt::TextLabel* label = Name.Get()) label->SetText(name);
    if (bt::Image* background = UpgradeBg.Get()) background->SetSprite(pictures + name + "Bg");
    if (bt::Image* picture = TopBg.Get()) {
        picture->SetSprite(pictures + name);
        picture->SetNativeSize();
    }
    UpdateText(upgradeBase);
}

void UpgradeButton::UpdateText(UpgradeBase& upgradeBase) {
    if (bt::TextLabel* label = Level.Get()) label->SetText(std::to_string(upgradeBase.level) + " 级");
    if (bt::TextLabel* label = Cost.Get()) label->SetText(std::to_string(upgradeBase.cost));
}

void UpgradeButton::Refresh() {
    bt::Button* button = UpGradeButton.Get();
    if (!button) return;
    const std::shared_ptr<UpgradeBase*> live = upgrade.lock();
    // An exact match is enough: at a cost of 500, money of 500 enables the button and 499 does
    // not.
    button->interactable =
        live && !(*live)->AtMaxLevel() && Manager::MoneyManager::Instance()->Money() >= (*live)->cost;
}

void UpgradeButton::Buy() {
    // Off before anything else, so a second press cannot buy until Refresh has decided anew; with
    // the upgrade gone it stays off.
    if (bt::Button* button = UpGradeButton.Get()) button->interactable = false;
    const std::shared_ptr<UpgradeBase*> live = upgrade.lock();
    if (!live) return;
    VibratorManager::Trigger(bt::HapticKind::Medium);
    bt::Audio::Play("Upgrade");
    UpgradeBase& bought = **live;
    bought.Upgrade();
    UpdateText(bought);
    // The purchase's own change of money refreshed against the old price, before the upgrade
    // raised it: without this a button left with 500 would still sell a level of 600.
    Refresh();
}

}  // namespace ZOLVEK::UIFramework
