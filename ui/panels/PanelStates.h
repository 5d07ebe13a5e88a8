#pragma once
// Panels that follow the game state register here while they are built. The game manager builds
// the panels as it boots, so it exists by then; panels built without one (tools, some tests) have
// no state to follow and register nothing.
#include <utility>

#include "framework/Manager/GameManager.h"
#include "framework/Manager/GameState.h"

namespace ZOLVEK::UIFramework {

template <typename F>
void RegistStatePanel(Manager::GameState state, const void* panel, F&& action) {
    if (Manager::GameManager* game = Manager::GameManager::Existing())
        game->RegistStateAction(state, Manager::GameManager::StateAction::Keyed(panel, std::forward<F>(action),
                                                                                static_cast<int>(state)));
}

}  // namespace ZOLVEK::UIFramework
