/*
 * Answers a click with a sound, then the listeners.
 */
#include "platform/ui/Button.h"

#include "platform/audio/Audio.h"

namespace bt {

void Button::Click() {
    // A non-interactable button skips the sound too.
    if (!IsInteractable()) return;
    Audio::Play(kButtonClickSound);
    onClick.Invoke();
}

}  // namespace bt
