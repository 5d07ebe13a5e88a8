/*
 * Asks once, at construction, whether the browser can vibrate, then plays each haptic kind as a
 * pulse of fixed length.
 */
#include "platform/backend/web/browser/Vibration.h"

#include <emscripten/emscripten.h>

#include "platform/log/Log.h"

namespace bt::web {

namespace {

EM_JS(int, bt_can_vibrate, (), { return typeof navigator.vibrate === 'function' ? 1 : 0; });
EM_JS(void, bt_vibrate, (int milliseconds), {
    try {
        // An exception is swallowed, so the pulse is lost and the game runs on.
        navigator.vibrate(milliseconds);
    } catch (e) {
    }
});

int Milliseconds(HapticKind kind) {
    switch (kind) {
        case HapticKind::Light:
            return 12;
        case HapticKind::Medium:
            return 25;
        case HapticKind::Soft:
            return 6;
    }
    // Reached only by a value outside the three kinds, which then buzzes like Light.
    return 12;
}

}  // namespace

Vibration::Vibration() : available(bt_can_vibrate() != 0) {
    if (!available) Log::Info("this browser cannot vibrate: haptic pulses go nowhere");
}

void Vibration::Play(HapticKind kind) {
    if (available) bt_vibrate(Milliseconds(kind));
}

}  // namespace bt::web
