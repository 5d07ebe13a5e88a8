/*
 * Keeps SDL events in pending until Poll, which first switches SDL's text input on or off to suit
 * the text target, then applies the events in order and empties the list.
 */
#include "platform/backend/sdl/SdlInputSource.h"

#include <SDL_keyboard.h>

namespace bt::sdl {

InputSource::InputSource() {
    pending.reserve(256);
}

void InputSource::Poll(int /*frame*/, Input& input) {
    UpdateTextInput(input);
    for (const SDL_Event& event : pending) translator.Apply(event, metrics, input);
    pending.clear();
}

void InputSource::UpdateTextInput(Input& input) {
    // With no textTarget set, text input stays wanted and the empty Rect is not placed.
    const std::optional<Rect> target = textTarget ? textTarget() : std::optional<Rect>(Rect{});
    const bool wanted = target.has_value();
    if (wanted && textTarget) PlaceCandidates(*target);
    if (wanted == (SDL_IsTextInputActive() == SDL_TRUE)) return;
    if (wanted) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
        // A composition the field did not take is dropped with it.
        input.SetComposition({});
    }
}

void InputSource::PlaceCandidates(const Rect& screenBox) {
    // SDL is told only when the box changes.
    if (screenBox == placedAt) return;
    placedAt = screenBox;
    SDL_Rect area = ScreenToWindow(screenBox, metrics);
    SDL_SetTextInputRect(&area);
}

}  // namespace bt::sdl
