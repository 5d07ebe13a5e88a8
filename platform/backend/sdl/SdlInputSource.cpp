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
    const bool wanted = !textWanted || textWanted();
    if (wanted == (SDL_IsTextInputActive() == SDL_TRUE)) return;
    if (wanted) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
        // A composition the field did not take is dropped with it.
        input.SetComposition({});
    }
}

}  // namespace bt::sdl
