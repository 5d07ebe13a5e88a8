#include "platform/backend/sdl/SdlInputSource.h"

#include <SDL_keyboard.h>

namespace bt::sdl {

InputSource::InputSource() {
    pending.reserve(256);
}

void InputSource::Poll(int /*frame*/, Input& input) {
    UpdateTextInput();
    for (const SDL_Event& event : pending) translator.Apply(event, metrics, input);
    pending.clear();
}

void InputSource::UpdateTextInput() {
    const bool wanted = !textWanted || textWanted();
    if (wanted == (SDL_IsTextInputActive() == SDL_TRUE)) return;
    if (wanted)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

}  // namespace bt::sdl
