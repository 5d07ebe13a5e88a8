/*
 * Flies one coin and hands over its callback on landing. Move stores the flight and resets the
 * coin's look, OnFrame follows the curve until the timer equals the duration, and Arrive runs the
 * callback and then starts the growing and fading that ends with the coin switched off. That
 * equality is also what marks the coin as idle.
 */
#include "packages/coin_tween/CoinTween.h"

#include <algorithm>
#include <utility>

#include "packages/tween_drivers/TavTweenExtension.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace Brenik::CoinTween {

namespace {
constexpr float FinishSeconds = 0.3f;
}  // namespace

void CoinTween::OnCreated() {
    image = GetGameObject().GetComponentInChildren<bt::Image>(true);
    if (!image) bt::Log::Error("CoinTween on " + GetGameObject().Path() + ": no Image on the coin to fade");
}

void CoinTween::Move(int coinIndex, bt::Vector3 start, bt::Vector3 mid, bt::GameObject* target,
                     float speedFactor, std::function<void()> complete, float duration) {
    index = coinIndex;
    startPos = start;
    midPos = mid;
    targetTrans = target;
    accelerate = speedFactor;
    onComplete = std::move(complete);
    tweenDuration = duration;
    GetGameObject().SetActive(true);
    if (bt::Image* picture = image.Get()) picture->color = bt::Color::White();
    GetTransform().SetLocalScale(bt::Vector3::One());
    GetTransform().SetPosition(startPos);
    tweenTimer = 0.0f;
    if (duration <= 0.0f) {
        // Equal values make the coin idle, so OnFrame never divides by a duration of zero or less.
        tweenDuration = tweenTimer;
        if (target) GetTransform().SetPosition(target->GetTransform().Position());
        Arrive();
    }
}

void CoinTween::OnFrame() {
    if (IsIdle()) return;
    const float t = tweenTimer / tweenDuration;
    const float u = 1.0f - t;
    // A target gone mid-flight leaves the curve ending where it last was.
    const bt::Vector3 end = targetTrans ? targetTrans->GetTransform().Position() : midPos;
    // Halfway, at t = 0.5, the start, middle and end points weigh 0.25, 0.5 and 0.25.
    GetTransform().SetPosition(startPos * (u * u) + midPos * (2.0f * t * u) + end * (t * t));
    // By index, coin 5 runs at 1.5, so a flight of 0.6 s takes it 0.4 s.
    const float factor = accelerate == ByIndex ? 1.0f + 0.1f * static_cast<float>(index) : accelerate;
    tweenTimer += GetGameObject().GetWorld().GetClock().DeltaTime() * factor;
    // The clamp lands the timer exactly on the duration. IsIdle compares with ==, so a timer that
    // stepped past it would never count as arrived.
    tweenTimer = std::clamp(tweenTimer, 0.0f, tweenDuration);
    if (IsIdle()) Arrive();
}

void CoinTween::Arrive() {
    if (onComplete) {
        // The callback may launch this coin again; it must not be the function being run.
        const std::function<void()> complete = std::move(onComplete);
        // A moved-from std::function is left in an unspecified state, so it is emptied explicitly.
        onComplete = nullptr;
        complete();
    }
    using Tav::Drivers::TavTweenExtension;
    TavTweenExtension::TavTweenDoScale(GetTransform(), {2, 2, 2}, FinishSeconds);
    bt::Image* picture = image.Get();
    if (!picture) {
        // With no picture to fade, there is no tween whose end could switch the coin off.
        GetGameObject().SetActive(false);
        return;
    }
    const bt::Handle<bt::GameObject> self(GetGameObject());
    TavTweenExtension::TavTweenDoFade(*picture, 0.0f, FinishSeconds).OnComplete([self] {
        if (bt::GameObject* coin = self.Get()) coin->SetActive(false);
    });
}

}  // namespace Brenik::CoinTween
