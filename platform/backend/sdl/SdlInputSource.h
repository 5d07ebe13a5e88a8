#pragma once
// The window's input: events gathered between frames are handed to Input when the frame starts.
// Text input (and with it the platform's IME) is on while the game wants text, by default always.
#include <SDL_events.h>

#include <functional>
#include <vector>

#include "platform/backend/sdl/SdlEventTranslator.h"
#include "platform/input/IInputSource.h"

namespace bt::sdl {

class InputSource final : public IInputSource {
public:
    InputSource();

    void Queue(const SDL_Event& event) { pending.push_back(event); }
    void SetMetrics(const WindowMetrics& newMetrics) { metrics = newMetrics; }
    // Asked at the start of each frame, e.g. whether a text field has focus.
    void SetTextWanted(std::function<bool()> wanted) { textWanted = std::move(wanted); }

    void Poll(int frame, Input& input) override;

private:
    void UpdateTextInput(Input& input);

    EventTranslator translator;
    std::vector<SDL_Event> pending;
    WindowMetrics metrics;
    std::function<bool()> textWanted;
};

}  // namespace bt::sdl
