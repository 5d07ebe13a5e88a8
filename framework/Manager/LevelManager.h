#pragma once
// The current level number, 0-based, kept in the stored settings under "Level".
#include <string_view>

#include "framework/Manager/Singleton.h"
#include "framework/Manager/StoredCounter.h"
#include "platform/math/Saturating.h"

namespace ZOLVEK::Manager {

class LevelManager final : public Singleton<LevelManager> {
public:
    static constexpr std::string_view LevelKey = "Level";

    int Level() const { return level.Value(); }
    // Notifies even when the value is unchanged.
    void SetLevel(int value) { level.Set(value); }
    // Called at once with the current level, then on every write.
    void RegistOnLevelChangeAction(const StoredCounter::Listener& callback) { level.Regist(callback); }
    // No upper bound but the end of int, where it stays.
    void NextLevel() { SetLevel(bt::Saturating::Add(Level(), 1)); }
    // At 0 nothing happens: no listener, no write.
    void LastLevel() {
        if (Level() != 0) SetLevel(bt::Saturating::Sub(Level(), 1));
    }

private:
    friend class Singleton<LevelManager>;
    LevelManager() = default;

    StoredCounter level{LevelKey};
};

}  // namespace ZOLVEK::Manager
