/*
 * Maps key presses to debug callbacks in two steps: the scene's table turns a key into a
 * SpecialAction, and specialActionMap turns that action into its registered callbacks. OnKey
 * drives both, and a press that finds no row or no registration ends quietly. Callbacks tied to an
 * owner are skipped once it is destroyed, and cleared out the next time their action runs.
 */
#include "framework/Manager/SpecialActionManager.h"

#include <string>

#include "framework/Extend.h"
#include "framework/Manager/MoneyManager.h"

namespace ZOLVEK::Manager {

void SpecialActionManager::RegistSpecialAction(SpecialAction specialAction, const Action& callback) {
    // The null owner leaves the handle unset, which Live() reads as always live.
    if (callback) specialActionMap[specialAction].push_back({nullptr, callback});
}

void SpecialActionManager::RegistSpecialAction(SpecialAction specialAction, bt::Component& owner,
                                               const Action& callback) {
    if (callback) specialActionMap[specialAction].push_back({&owner, callback});
}

void SpecialActionManager::OnCreated() {
    // The base runs first because the next test needs its outcome: an instance being destroyed
    // does not report its table.
    MonoSingleton::OnCreated();
    if (IsDestroying()) return;
    for (size_t i = 0; i < registKeyAction.size(); ++i) {
        const KeyboardActionMap& row = registKeyAction[i];
        if (row.key && row.specialAction != SpecialAction::None) continue;
        Extend::Warn("SpecialActionManager on " + GetGameObject().Path() + ": registKeyAction[" +
                     std::to_string(i) + "] " + (row.key ? "fires the action None" : "has no key") +
                     ", so it does nothing");
    }
}

void SpecialActionManager::OnFirstFrame() {
    RegistSpecialAction(SpecialAction::GetMoney,
                        Action::Keyed(this, [] { MoneyManager::Instance()->Gain(1000); }));
}

void SpecialActionManager::OnKey(const bt::KeyEvent& event) {
    // Only presses fire: a key let go in the frame another goes down is no new press.
    if (keyBoardUse || !event.down) return;
    SpecialAction specialAction;
    if (GetSpecialAction(event.key, specialAction)) Run(specialAction);
}

bool SpecialActionManager::GetSpecialAction(bt::Key key, SpecialAction& specialAction) const {
    // Set before the search, so a key with no row leaves None behind instead of an unset value.
    specialAction = SpecialAction::None;
    for (const KeyboardActionMap& row : registKeyAction) {
        if (row.key != key) continue;
        specialAction = row.specialAction;
        Extend::Log(Extend::Colorful("运行" + SpecialActionName(specialAction) + "事件", bt::Color::Green()));
        return true;
    }
    return false;
}

void SpecialActionManager::Run(SpecialAction specialAction) {
    auto entry = specialActionMap.find(specialAction);
    if (entry == specialActionMap.end()) return;
    std::vector<Registration>& registrations = entry->second;
    // Say A, B and C are registered and A's owner is already gone. A is erased here and the copy
    // holds B and C. If B then destroys C's owner, the second Live() test skips C, whose entry
    // stays in the map until the next run erases it.
    std::erase_if(registrations, [](const Registration& r) { return !r.Live(); });
    // A copy: a callback may register others, which run from the next press on.
    const std::vector<Registration> running = registrations;
    for (const Registration& registration : running)
        if (registration.Live()) registration.callback();  // one before it may have destroyed its owner
}

}  // namespace ZOLVEK::Manager
