#pragma once
// Debug keys: parts of the game register callbacks under a SpecialAction, and the scene's key table
// says which key fires which action. Every callback of a fired action runs, in registration order.
#include <map>
#include <vector>

#include "framework/Callback.h"
#include "framework/Manager/KeyboardActionMap.h"
#include "framework/Manager/MonoSingleton.h"
#include "framework/Manager/SpecialAction.h"
#include "platform/core/Object.h"
#include "platform/input/Input.h"

void RegisterSpecialActionTypes();

namespace ZOLVEK::Manager {

class SpecialActionManager : public MonoSingleton<SpecialActionManager> {
public:
    using Action = Callback<void()>;

    // True while the keyboard serves text entry: the keys then fire nothing.
    bool keyBoardUse = false;

    // There is no removal: a callback stays for the life of the manager, which outlives levels.
    void RegistSpecialAction(SpecialAction specialAction, const Action& callback);
    // For a component's callback: it is dropped once the component is destroyed, so a level's
    // objects never run after the level is gone.
    void RegistSpecialAction(SpecialAction specialAction, bt::Component& owner, const Action& callback);

protected:
    // Reports table rows that can never fire.
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnKey(const bt::KeyEvent& event) override;

private:
    friend void ::RegisterSpecialActionTypes();

    struct Registration {
        bt::Handle<bt::Component> owner;  // unset for callbacks that live as long as the manager
        Action callback;
        bool Live() const { return !owner.IsSet() || owner; }
    };

    // The first row of the table with this key wins; logs the action it found.
    bool GetSpecialAction(bt::Key key, SpecialAction& specialAction) const;
    void Run(SpecialAction specialAction);

    std::map<SpecialAction, std::vector<Registration>> specialActionMap;
    std::vector<KeyboardActionMap> registKeyAction;
};

}  // namespace ZOLVEK::Manager
