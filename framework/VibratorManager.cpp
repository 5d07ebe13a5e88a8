#include "framework/VibratorManager.h"

#include <functional>
#include <limits>
#include <vector>

#include "framework/PlayerPrefsHelp.h"
#include "framework/TimeHelp.h"
#include "platform/core/Statics.h"
#include "platform/core/World.h"
#include "platform/haptics/Haptics.h"
#include "platform/log/Log.h"

namespace {

struct SwitchState {
    std::vector<VibratorManager::SwitchAction> _onSwitch;
    bool _vibratorEnable = true;
    bool _isGotEnableState = false;
    // Minus infinity rather than 0, so that the first rate-limited pulse of a run fires at once even
    // within the first interval of game time.
    float _lastTriggerTime = -std::numeric_limits<float>::infinity();
    // Counts starts and stops: a continuous vibration runs while the count is the one it began with.
    int continuousGeneration = 0;
    bool resetRegistered = false;
};

// Seconds of game time between two pulses of a continuous vibration.
constexpr float ContinuousPulseInterval = 0.1f;

SwitchState& State() {
    static SwitchState state;
    // A statics reset drops its callbacks once run, so the reset re-arms on the next use.
    if (!state.resetRegistered) {
        state.resetRegistered = true;
        bt::Statics::OnReset([] { state = SwitchState{}; });
    }
    return state;
}

}  // namespace

bool VibratorManager::VibratorEnable() {
    SwitchState& state = State();
    if (!state._isGotEnableState) {
        state._vibratorEnable = PlayerPrefsHelp::GetInt(VibratorEnableKey, 1) == 1;
        state._isGotEnableState = true;
    }
    return state._vibratorEnable;
}

void VibratorManager::SetVibratorEnable(bool value) {
    SwitchState& state = State();
    state._vibratorEnable = value;
    state._isGotEnableState = true;
    PlayerPrefsHelp::Save(VibratorEnableKey, value ? 1 : 0);
    // A copy: a listener may bind another, which hears from the next switch on.
    const std::vector<SwitchAction> listeners = state._onSwitch;
    for (const SwitchAction& listener : listeners) listener(value);
}

void VibratorManager::Trigger(bt::HapticKind kind) {
    if (VibratorEnable()) bt::Haptics::Play(kind);
}

void VibratorManager::UpdateTrigger(bt::HapticKind kind, float interval) {
    bt::World* world = bt::World::Current();
    if (!world) {
        bt::Log::Error("VibratorManager.UpdateTrigger: no world, so no game clock");
        return;
    }
    SwitchState& state = State();
    const float now = world->GetClock().Time();
    if (now - state._lastTriggerTime < interval) return;
    Trigger(kind);
    state._lastTriggerTime = now;
}

void VibratorManager::Switch() {
    SetVibratorEnable(!VibratorEnable());
}

void VibratorManager::BindEvent(const SwitchAction& action) {
    if (!action) return;
    State()._onSwitch.push_back(action);
    action(VibratorEnable());
}

bool VibratorManager::IsiPadOriPod() {
    return bt::Haptics::Device() == nullptr;
}

void VibratorManager::StartContinuousVibration(float intensity, float sharpness, float duration,
                                               bt::HapticKind fallback, const bt::Component* host) {
    StopContinuousVibration();
    // Strength and sharpness have no counterpart in a short pulse; a silent one plays nothing.
    if (intensity <= 0.0f || duration <= 0.0f) return;
    (void)sharpness;
    bt::World* world = bt::World::Current();
    if (!world) {
        bt::Log::Error("VibratorManager.StartContinuousVibration: no world, so no game clock");
        return;
    }
    const float end = world->GetClock().Time() + duration;
    const int generation = State().continuousGeneration;
    TimeHelp::Repeat(
        host, [fallback] { Trigger(fallback); },
        std::function<bool()>([end, generation] {
            bt::World* now = bt::World::Current();
            return now && now->GetClock().Time() < end && State().continuousGeneration == generation;
        }),
        ContinuousPulseInterval);
}

void VibratorManager::StopContinuousVibration() {
    // The running timer asks before each pulse and ends itself.
    ++State().continuousGeneration;
}

bool VibratorManager::IsTapticEngine() {
    return bt::Haptics::Device() != nullptr;
}
