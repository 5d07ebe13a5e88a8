#pragma once
// The window's input: events gathered between frames are handed to Input when the frame starts.
// Text input (and with it the platform's IME) is on while the game wants text, by default always;
// the input method's candidate list is placed by the screen box the text goes into.
#include <SDL_events.h>

#include <functional>
#include <optional>
#include <vector>

#include "platform/backend/sdl/SdlEventTranslator.h"
#include "platform/input/IInputSource.h"
#include "platform/math/Rect.h"

namespace bt::sdl {

class InputSource final : public IInputSource {
public:
    InputSource();

    void Queue(const SDL_Event& event) { pending.push_back(event); }
    void SetMetrics(const WindowMetrics& newMetrics) { metrics = newMetrics; }
    // Asked at the start of each frame: the screen box of the focused text field, or none when no
    // text is wanted.
    void SetTextTarget(std::function<std::optional<Rect>()> target) { textTarget = std::move(target); }

    void Poll(int frame, Input& input) override;

private:
    void UpdateTextInput(Input& input);
    void PlaceCandidates(const Rect& screenBox);

    EventTranslator translator;
    std::vector<SDL_Event> pending;
    WindowMetrics metrics;
    std::function<std::optional<Rect>()> textTarget;
    Rect placedAt;
};

}  // namespace bt::sdl
