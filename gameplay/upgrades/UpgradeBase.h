#pragma once
// One upgrade the worker's money buys: a level kept in the stored settings under the class's name,
// the capacity it gives (in room units) and the price of the next level. Each one puts its button
// on the upgrade panel once the UI is built.
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

class UpgradeBase {
public:
    // How the upgrade panel takes a button; the UI layer sits above gameplay, so it plugs this in.
    using ButtonRegistrar = std::function<void(UpgradeBase&)>;

    virtual ~UpgradeBase() = default;
    // A copy would share the original's liveness token.
    UpgradeBase(const UpgradeBase&) = delete;
    UpgradeBase& operator=(const UpgradeBase&) = delete;

    // Both kinds charge 300 a level, so past this level no purse could hold the price: it is the
    // last one, and a stored level above it is read as it.
    static constexpr int MaxLevel = std::numeric_limits<int>::max() / 300;

    int level = 1;
    float value = 0.0f;
    int cost = 0;

    bool AtMaxLevel() const { return level >= MaxLevel; }
    // Buys the next level at the current price; whoever offers it checks the money first. At the
    // last level it logs and does nothing.
    virtual void Upgrade();
    virtual float CalculateValue() = 0;
    virtual int CalculateCost() = 0;
    // Hands this upgrade to the upgrade panel; logged and skipped while no panel is plugged in.
    void RegistUIButton();

    const std::string& Key() const { return key; }
    // Expires with this object: how a button that outlives its upgrade tells.
    std::weak_ptr<UpgradeBase*> Alive() const { return alive; }

    // Wiring, not state: it outlives world resets. nullptr unplugs it.
    static void SetButtonRegistrar(ButtonRegistrar registrar);

protected:
    UpgradeBase() = default;
    // Called by each kind's constructor, where its own value and cost formulas are already in reach.
    void Load(std::string_view className);

private:
    static ButtonRegistrar& Registrar();

    std::string key;
    // Expires with this object, so a button request still waiting for the UI skips an upgrade
    // whose level scene is gone.
    std::shared_ptr<UpgradeBase*> alive = std::make_shared<UpgradeBase*>(this);
};
