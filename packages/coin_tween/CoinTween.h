#pragma once
// One coin of a burst: flies along a quadratic curve whose end follows its target, each frame at the
// coin's speed factor, then grows and fades out and switches itself off, free for the next burst.
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/math/Vector3.h"
#include "platform/ui/Image.h"

namespace Brenik::CoinTween {

class CoinTween : public bt::Component {
public:
    // The speed factor that means: 1 + 0.1 x the coin's index, so later coins of a burst land sooner.
    static constexpr float ByIndex = -1.0f;

    float tweenTimer = 0.0f;
    float tweenDuration = 0.0f;
    bt::Vector3 startPos;
    bt::Vector3 midPos;
    bt::Handle<bt::GameObject> targetTrans;
    int index = 0;
    // On the coin's object (or below it), found at creation.
    bt::Handle<bt::Image> image;
    std::function<void()> onComplete;
    float accelerate = ByIndex;

    // A flight of no time lands at once, so its callback is never lost.
    void Move(int coinIndex, bt::Vector3 start, bt::Vector3 mid, bt::GameObject* target, float speedFactor,
              std::function<void()> complete, float duration);
    bool IsIdle() const { return tweenTimer == tweenDuration; }

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    void Arrive();
};

}  // namespace Brenik::CoinTween
