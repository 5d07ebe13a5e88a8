#pragma once
// The player's money, kept in the stored settings under "Money". No bounds but the ends of int,
// where a gain stops: whoever spends checks the balance first.
#include <string_view>

#include "framework/Manager/Singleton.h"
#include "framework/Manager/StoredCounter.h"
#include "platform/math/Saturating.h"

namespace ZOLVEK::Manager {

class MoneyManager final : public Singleton<MoneyManager> {
public:
    static constexpr std::string_view MoneyKey = "Money";

    int Money() const { return money.Value(); }
    // Notifies even when the value is unchanged.
    void SetMoney(int value) { money.Set(value); }
    // Called at once with the current money, then on every write.
    void RegistOnMoneyChangeAction(const StoredCounter::Listener& callback) { money.Regist(callback); }
    // A negative value spends.
    void Gain(int value) { SetMoney(bt::Saturating::Add(Money(), value)); }

private:
    friend class Singleton<MoneyManager>;
    MoneyManager() = default;

    StoredCounter money{MoneyKey};
};

}  // namespace ZOLVEK::Manager
