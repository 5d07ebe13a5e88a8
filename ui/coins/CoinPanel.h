#pragma once
// The game's coin layer: publishes the layer's CoinTweenPanel, carries the panels' reward flights
// (CoinFlight) and, once the panels are built, puts the layer last among its siblings so coins fly
// in front of every panel.
#include <functional>

#include "packages/coin_tween/CoinTweenPanel.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/math/Vector2.h"

class CoinPanel : public bt::Component {
public:
    // The layer of the game, or nullptr while the scene has none.
    static Brenik::CoinTween::CoinTweenPanel* Panel() { return panel.Get(); }

    // A burst through the layer; without one (logged) the flight is skipped and onComplete runs at
    // once, so whatever the flight pays out is never lost.
    static void ShowCoins(bt::Vector2 anchorPos, bt::GameObject* targetTrans, int coinAmount, int type,
                          std::function<void()> onComplete, float duration);

protected:
    void OnCreated() override;
    void OnDestroying() override;

private:
    static inline bt::Handle<Brenik::CoinTween::CoinTweenPanel> panel;
    static inline bool resetRegistered = false;
};
