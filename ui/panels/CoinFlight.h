#pragma once
// Where the reward's coins fly: the coin layer (the game's CoinPanel) lives apart from the panels and
// may be missing from a scene, so it plugs its flight in here rather than the main panel finding it.
// A flight must call its onComplete exactly once, when the last coin lands; without a layer the
// caller pays at once, so the money is paid once either way.
#include <functional>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector2.h"

class CoinFlight {
public:
    // From an anchored canvas position to `target`, `coinAmount` paid in the coins, curve `type`.
    using Fly = std::function<void(bt::Vector2 anchorPos, bt::Transform& target, int coinAmount, int type,
                                   std::function<void()> onComplete, float duration)>;

    // The one link of the world; a statics reset empties it.
    static CoinFlight& Current();

    // By the layer, whose scene object `owner` is: the link forgets the layer once it is destroyed.
    void Attach(bt::GameObject& owner, Fly fly);
    // Launches the flight, or runs onComplete at once when no layer is attached.
    void Launch(bt::Vector2 anchorPos, bt::Transform& target, int coinAmount, int type,
                std::function<void()> onComplete, float duration) const;
    bool Attached() const { return owner && fly; }

private:
    bt::Handle<bt::GameObject> owner;
    Fly fly;
};
