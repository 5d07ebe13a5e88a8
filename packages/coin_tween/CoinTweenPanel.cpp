/*
 * Pays out an amount as flying coins drawn from a pool that grows on demand. ShowCoins and
 * ShowSingleCoin take idle coins from GetTweenList, give each a random control point and a share
 * of the amount, and report that share through onReceivedCoin as the coin lands. When no coin can
 * be had, the whole amount is reported at once, so the receiver is still paid. Anchored start
 * positions are first turned into world ones by way of TempRect.
 */
#include "packages/coin_tween/CoinTweenPanel.h"

#include <algorithm>
#include <utility>

#include "platform/assets/AssetDatabase.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/ui/Canvas.h"

namespace Brenik::CoinTween {

namespace {

bt::GameObject* ChildNamed(bt::GameObject& layer, const char* name) {
    bt::Transform* child = layer.GetTransform().Find(name);
    if (!child) bt::Log::Error("CoinTweenPanel on " + layer.Path() + ": no child \"" + name + "\"");
    return child ? &child->Owner() : nullptr;
}

// Walks the tree depth first, the given node included, so coins enter the pool in hierarchy order.
void CollectCoins(bt::Transform& node, std::vector<bt::Handle<CoinTween>>& out) {
    if (CoinTween* coin = node.Owner().GetComponent<CoinTween>()) out.emplace_back(coin);
    for (bt::Transform* child : node.Children()) CollectCoins(*child, out);
}

// A whole number between two bounds in either order, the lower included and the upper not.
float WholeBetween(bt::Random& random, int a, int b) {
    return static_cast<float>(random.Range(std::min(a, b), std::max(a, b)));
}

}  // namespace

void CoinTweenPanel::OnCreated() {
    bt::GameObject& layer = GetGameObject();
    CollectCoins(layer.GetTransform(), coinTweens);
    tweenParentTrans = ChildNamed(layer, "Coins");
    bezierControlPoint = ChildNamed(layer, "BezierControlPoint");
    if (bt::GameObject* rect = ChildNamed(layer, "TempRect")) {
        tempRect = rect->GetComponent<bt::RectLayout>();
        if (!tempRect)
            bt::Log::Error("CoinTweenPanel on " + layer.Path() + ": \"TempRect\" has no RectLayout");
    }
    // The platform's screen canvases all draw over the scene, one world unit a pixel.
    canvasRenderMode = CanvasRenderMode::ScreenSpaceOverlay;
    if (!bt::Canvas::RootOf(layer))
        bt::Log::Warning("CoinTweenPanel on " + layer.Path() + ": no canvas above the layer");
    taken.reserve(BurstCoins);
}

bt::Vector3 CoinTweenPanel::AnchoredToWorld(bt::Vector2 anchorPos) {
    bt::RectLayout* rect = tempRect.Get();
    if (!rect) return GetTransform().Position();
    // TempRect serves as a converter: placed at the anchored position, it yields the matching
    // world position. It stays where the last call put it.
    rect->SetAnchoredPosition(anchorPos);
    return rect->GetTransform().Position();
}

void CoinTweenPanel::ShowCoins(bt::Vector2 anchorPos, bt::GameObject* targetTrans, int coinAmount, int type,
                               std::function<void()> onComplete, float duration) {
    ShowCoins(AnchoredToWorld(anchorPos), targetTrans, coinAmount, type, std::move(onComplete), duration);
}

void CoinTweenPanel::ShowCoins(bt::Vector3 startPos, bt::GameObject* targetTrans, int coinAmount, int type,
                               std::function<void()> onComplete, float duration) {
    const std::vector<CoinTween*>& coins = GetTweenList(BurstCoins);
    if (coins.empty()) {
        // No coin to carry it: pay at once rather than lose the amount.
        IncreaseCoin(coinAmount);
        if (onComplete) onComplete();
        return;
    }
    const int n = static_cast<int>(coins.size());
    const int timeCoin = coinAmount / n;
    // The first coin takes the remainder, so nothing is lost to the division: 47 over 10 coins is
    // 4 each and 4 + 7 = 11 for the first, and 11 + 9 * 4 = 47.
    const int finalCoin = timeCoin + coinAmount % n;
    const bt::Handle<CoinTweenPanel> self(this);
    for (int i = 0; i < n; ++i) {
        std::function<void()> arrival;
        // Coin 0 flies at factor 1.0, the slowest of the burst, so in a timed flight it lands last
        // and onComplete runs after the other shares have been paid.
        if (i == 0)
            arrival = [self, finalCoin, complete = std::move(onComplete)] {
                // If the panel is gone by then, the share is not reported, but the caller's
                // callback still runs.
                if (CoinTweenPanel* panel = self.Get()) panel->IncreaseCoin(finalCoin);
                if (complete) complete();
            };
        else
            arrival = [self, timeCoin] {
                if (CoinTweenPanel* panel = self.Get()) panel->IncreaseCoin(timeCoin);
            };
        // The control point is drawn anew for each coin, which is what spreads the burst into
        // different curves.
        coins[static_cast<size_t>(i)]->Move(i, startPos, GetBezierPosByType(type), targetTrans,
                                            CoinTween::ByIndex, std::move(arrival), duration);
    }
}

CoinTween* CoinTweenPanel::ShowSingleCoin(bt::Vector2 anchorPos, bt::GameObject* targetTrans, int coinAmount,
                                          int type, float acce, std::function<void()> onComplete,
                                          float duration) {
    return ShowSingleCoin(AnchoredToWorld(anchorPos), targetTrans, coinAmount, type, acce,
                          std::move(onComplete), duration);
}

CoinTween* CoinTweenPanel::ShowSingleCoin(bt::Vector3 startPos, bt::GameObject* targetTrans, int coinAmount,
                                          int type, float acce, std::function<void()> onComplete,
                                          float duration) {
    const std::vector<CoinTween*>& coins = GetTweenList(1);
    if (coins.empty()) {
        IncreaseCoin(coinAmount);
        if (onComplete) onComplete();
        return nullptr;
    }
    const bt::Handle<CoinTweenPanel> self(this);
    CoinTween* coin = coins.front();
    // Index 0 means that a speed factor of ByIndex comes out as 1.0 here.
    coin->Move(
        0, startPos, GetBezierPosByType(type), targetTrans, acce,
        [self, coinAmount, complete = std::move(onComplete)] {
            if (CoinTweenPanel* panel = self.Get()) panel->IncreaseCoin(coinAmount);
            if (complete) complete();
        },
        duration);
    return coin;
}

void CoinTweenPanel::IncreaseCoin(int coin) {
    if (onReceivedCoin) onReceivedCoin(coin);
}

const std::vector<CoinTween*>& CoinTweenPanel::GetTweenList(int count) {
    // One vector is reused by every call, so the returned list holds only until the next call.
    taken.clear();
    for (const bt::Handle<CoinTween>& handle : coinTweens) {
        if (static_cast<int>(taken.size()) == count) break;
        CoinTween* coin = handle.Get();
        // An inactive object marks a free coin. Taking one does not activate it; Move does, so a
        // coin has to be launched before the next call or it would be handed out again.
        if (coin && !coin->GetGameObject().ActiveSelf()) taken.push_back(coin);
    }
    // The pool grows by what is lacking. If a coin can't be made, the list stays shorter than
    // count, possibly empty, and callers must work with its real size.
    while (static_cast<int>(taken.size()) < count) {
        CoinTween* coin = MakeCoin();
        if (!coin) break;
        taken.push_back(coin);
    }
    return taken;
}

CoinTween* CoinTweenPanel::MakeCoin() {
    bt::AssetDatabase* assets = bt::AssetDatabase::Current();
    bt::GameObject* parent = tweenParentTrans.Get();
    if (!assets || !parent) {
        bt::Log::Error("CoinTweenPanel on " + GetGameObject().Path() +
                       (assets ? ": no \"Coins\" to make coins under" : ": no assets to make coins from"));
        return nullptr;
    }
    bt::GameObject* object = assets->Instantiate(coinTweenTemplate, &parent->GetTransform());
    CoinTween* coin = object ? object->GetComponent<CoinTween>() : nullptr;
    if (!coin) {
        bt::Log::Error("CoinTweenPanel on " + GetGameObject().Path() + ": the coin template \"" +
                       coinTweenTemplate + "\" gives no CoinTween");
        // An object without a CoinTween is of no use to the pool, and without this each failed
        // attempt would leave another one under "Coins".
        if (object) object->GetWorld().Destroy(*object);
        return nullptr;
    }
    // Joining the pool lets later bursts use the coin again once it has switched itself off.
    coinTweens.emplace_back(coin);
    return coin;
}

bt::Vector3 CoinTweenPanel::GetBezierPosByType(int type) const {
    const bt::GameObject* point = bezierControlPoint.Get();
    // Without the control point object, the curve bends around the layer's own position.
    const bt::Vector3 p = point ? point->GetTransform().Position() : GetTransform().Position();
    // The offsets below are small numbers, so an overlay canvas, at one unit a pixel, needs them
    // enlarged: 1.5 becomes 150. OnCreated sets the overlay mode, so 100 applies unless the mode
    // is changed afterwards.
    const float s = canvasRenderMode == CanvasRenderMode::ScreenSpaceCamera ? 1.0f : 100.0f;
    bt::Random& random = bt::Random::Shared();
    float x = 0.0f;
    float y = 0.0f;
    switch (type) {
        case 1:
            // The float bounds give any fraction in the range, while the other draws give whole
            // steps; y here is -2 or -1.
            x = random.Range(-1.5f, 1.5f);
            y = WholeBetween(random, -2, 0);
            break;
        case 2:
            // The bounds are sorted first and the upper one is left out, so 3 and -3 give -3 to 2.
            x = WholeBetween(random, 3, -3);
            y = WholeBetween(random, -3, 0);
            break;
        case 3:
            x = WholeBetween(random, 6, -6);
            y = WholeBetween(random, -3, 3);
            break;
        case 4:
            x = WholeBetween(random, 6, -6);
            y = WholeBetween(random, -3, 0);
            break;
        case 5:
            // Gives -6 to 6, the widest sideways spread, with y from -8 to -1.
            x = WholeBetween(random, 7, -6);
            y = WholeBetween(random, -8, 0);
            break;
        // Other types add no offset, so their coins all share the control point itself.
        default:
            break;
    }
    return {p.x + s * x, p.y + s * y, p.z};
}

}  // namespace Brenik::CoinTween
