#pragma once
// One upgrade's button on the upgrade panel: its picture, name, level and price, clickable only
// while the money covers the price. Taken from the pool and never given back: buttons live as long
// as the panel.
#include <memory>
#include <string_view>

#include "gameplay/upgrades/UpgradeBase.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "ui/framework/UIComponent.h"

namespace ZOLVEK::UIFramework {

class UpgradeButtonProp : public UIComponent {
public:
    bt::Handle<bt::Button> UpGradeButton;
    bt::Handle<bt::Image> UpgradeBg;
    bt::Handle<bt::Image> TopBg;
    bt::Handle<bt::TextLabel> Name;
    bt::Handle<bt::TextLabel> Level;
    bt::Handle<bt::TextLabel> Cost;
};

class UpgradeButton : public UpgradeButtonProp {
public:
    static constexpr std::string_view ButtonPath = "UI/UpgradeButton";
    static constexpr std::string_view SpritePath = "UI/Upgrade/";

    // Takes the button's object from the pool under `root`, fills it and registers its refresh with
    // the upgrade panel. Without an object from the pool (logged there) it stays an empty button.
    UpgradeButton(bt::Transform& root, UpgradeBase& upgradeBase);

    // Name and pictures by the upgrade's class name, then the texts.
    void SetButtonData(UpgradeBase& upgradeBase);
    // "<level> 级" and the price.
    void UpdateText(UpgradeBase& upgradeBase);

private:
    // Clickable exactly while the money covers the price; a button whose upgrade is gone never is.
    void Refresh();
    void Buy();

    std::weak_ptr<UpgradeBase*> upgrade;
};

}  // namespace ZOLVEK::UIFramework
