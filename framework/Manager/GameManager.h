#pragma once
// Boots the game when it comes to life, then holds the coarse game state with listeners per state.
#include <map>
#include <string>
#include <vector>

#include "framework/Callback.h"
#include "framework/Manager/GameState.h"
#include "framework/Manager/MonoSingleton.h"

namespace ZOLVEK::Manager {

class GameManager : public MonoSingleton<GameManager> {
public:
    using StateAction = Callback<void()>;

    GameState state = GameState::None;

    // The state before the last switch; 0, no state at all, until the first one.
    GameState lastState() const { return _lastState; }

    // Listeners of the new state run while `state` still holds the old one. Switching to the
    // current state does nothing.
    void Switch(GameState newState);
    void RegistStateAction(GameState forState, const StateAction& callback);
    // The state's entry stays, possibly empty.
    void RemoveStateAction(GameState forState, const StateAction& callback);

    // The stored-settings key of a container: the level number followed by the names from the
    // container's object up to, not including, its root, joined by "_" ("2Box_Mixer_Factory").
    static std::string GetContainerID(const bt::Component& container);

protected:
    // Frame rate, user interface, resource queue, then screen adaptation on small-ratio screens.
    void OnCreated() override;

private:
    static void AdaptScreen();

    GameState _lastState = static_cast<GameState>(0);
    std::map<GameState, std::vector<StateAction>> StateActionMap;
};

}  // namespace ZOLVEK::Manager
