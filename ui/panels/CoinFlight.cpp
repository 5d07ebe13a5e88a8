/*
 * Links whoever pays out coins to the layer that animates them. Attach stores the layer's object
 * and callback, a later call replacing both; Launch hands the flight to that callback while the
 * object lives and otherwise runs onComplete itself.
 */
#include "ui/panels/CoinFlight.h"

#include <utility>

#include "platform/core/Statics.h"

CoinFlight& CoinFlight::Current() {
    static CoinFlight link;
    static bool resetRegistered = false;
    // Its handle would resolve into the next world's slots, its flight into a gone layer.
    if (!resetRegistered) {
        resetRegistered = true;
        bt::Statics::OnReset([] {
            link = CoinFlight{};
            resetRegistered = false;
        });
    }
    return link;
}

void CoinFlight::Attach(bt::GameObject& layer, Fly flight) {
    owner = &layer;
    fly = std::move(flight);
}

void CoinFlight::Launch(bt::Vector2 anchorPos, bt::Transform& target, int coinAmount, int type,
                        std::function<void()> onComplete, float duration) const {
    if (Attached()) {
        fly(anchorPos, target, coinAmount, type, std::move(onComplete), duration);
        return;
    }
    if (onComplete) onComplete();
}
