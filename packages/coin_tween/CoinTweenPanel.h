#pragma once
// The layer of the canvas that launches coin bursts. Free coins (switched off) are reused first;
// the rest are made from the coin template under "Coins", and the layer never lets one go.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "packages/coin_tween/CoinTween.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/ui/RectLayout.h"

namespace Brenik::CoinTween {

// How the canvas above the layer draws; the curve's offsets are in its world units.
enum class CanvasRenderMode : std::uint8_t { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class CoinTweenPanel : public bt::Component {
public:
    static constexpr int BurstCoins = 20;

    // Asset path of the template of one coin.
    std::string coinTweenTemplate;
    bt::Handle<bt::GameObject> tweenParentTrans;
    std::vector<bt::Handle<CoinTween>> coinTweens;
    bt::Handle<bt::RectLayout> tempRect;
    CanvasRenderMode canvasRenderMode = CanvasRenderMode::ScreenSpaceOverlay;
    bt::Handle<bt::GameObject> bezierControlPoint;
    std::function<void(int)> onReceivedCoin;

    // A burst of 20 coins from a point anchored on the canvas, as `tempRect` places it.
    void ShowCoins(bt::Vector2 anchorPos, bt::GameObject* targetTrans, int coinAmount, int type,
                   std::function<void()> onComplete, float duration);
    // A burst of 20 coins from a world position: coin 0, the slowest, pays the remainder on top of
    // its share and then calls `onComplete`, so the caller hears when the last coin lands.
    void ShowCoins(bt::Vector3 startPos, bt::GameObject* targetTrans, int coinAmount, int type,
                   std::function<void()> onComplete, float duration);
    // One coin at the speed factor `acce`, paying the whole amount on arrival; nullptr without a coin.
    CoinTween* ShowSingleCoin(bt::Vector2 anchorPos, bt::GameObject* targetTrans, int coinAmount, int type,
                              float acce, std::function<void()> onComplete, float duration);
    CoinTween* ShowSingleCoin(bt::Vector3 startPos, bt::GameObject* targetTrans, int coinAmount, int type,
                              float acce, std::function<void()> onComplete, float duration);
    void IncreaseCoin(int coin);

    // Exactly `count` coins, free ones first, unless the template cannot be made (logged): then fewer.
    // The list is the layer's own, refilled by the next call.
    const std::vector<CoinTween*>& GetTweenList(int count);
    // The curve's control point for a burst `type`: "BezierControlPoint" moved by a random offset.
    bt::Vector3 GetBezierPosByType(int type) const;

protected:
    void OnCreated() override;

private:
    bt::Vector3 AnchoredToWorld(bt::Vector2 anchorPos);
    CoinTween* MakeCoin();

    std::vector<CoinTween*> taken;  // reused by each burst, so a burst allocates only new coins
};

}  // namespace Brenik::CoinTween
