/*
 * Keeps an upgrade's level, value and cost in step with each other and with the stored settings.
 * Load reads the level, derives the other two and queues the button request; Upgrade raises and
 * saves the level, takes the money and derives them again.
 */
#include "gameplay/upgrades/UpgradeBase.h"

#include <string>
#include <utility>

#include "framework/Extend.h"
#include "framework/Manager/IUserInterface.h"
#include "framework/Manager/MoneyManager.h"
#include "framework/PlayerPrefsHelp.h"

void UpgradeBase::Load(std::string_view className) {
    key = std::string(className);
    level = PlayerPrefsHelp::GetInt(key, 1, 1, MaxLevel);
    value = CalculateValue();
    cost = CalculateCost();
    ZOLVEK::Manager::IUserInterface* ui = ZOLVEK::Manager::UserInterface();
    if (!ui) {
        Extend::Warn(key + ": no user interface plugged in; its upgrade button is not registered");
        return;
    }
    // The UI may run this action after the upgrade is destroyed; the weak token then fails to lock
    // and no button is made.
    std::weak_ptr<UpgradeBase*> self = alive;
    ui->RegistAfterUIIInitAction([self] {
        if (const std::shared_ptr<UpgradeBase*> upgrade = self.lock()) (*upgrade)->RegistUIButton();
    });
}

void UpgradeBase::Upgrade() {
    if (AtMaxLevel()) {
        Extend::Warn(key + ": already at its last level " + std::to_string(level) + "; nothing bought");
        return;
    }
    level += 1;
    PlayerPrefsHelp::Save(key, level);
    // cost still holds the price of the level just left, so it must be charged before it is
    // recomputed: going from 2 to 3 takes 600, and only then does cost become 900.
    ZOLVEK::Manager::MoneyManager::Instance()->Gain(-cost);
    value = CalculateValue();
    cost = CalculateCost();
}

void UpgradeBase::RegistUIButton() {
    // Without an upgrade panel (tests, tools) an upgrade simply has no button.
    if (const ButtonRegistrar& registrar = Registrar()) registrar(*this);
}

void UpgradeBase::SetButtonRegistrar(ButtonRegistrar registrar) { Registrar() = std::move(registrar); }

UpgradeBase::ButtonRegistrar& UpgradeBase::Registrar() {
    static ButtonRegistrar registrar;
    return registrar;
}
