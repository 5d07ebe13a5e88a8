#pragma once
// The page's input, gathered by the browser's event handlers between frames and handed to Input when
// the frame starts. Features: touch (every finger: the first drives the pointer, later ones are
// touches, as the desktop window reports them), mouse (left button as the pointer), keys by their
// place (KeyboardEvent.code; debug keys on a desktop browser), and text through a real HTML <input>
// laid over the game's focused text field, so a phone's soft keyboard and input method (Chinese
// included) type into it; Enter in it presses Return for the field.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend/web/FingerMap.h"
#include "platform/backend/web/TextBoxSync.h"
#include "platform/input/IInputSource.h"
#include "platform/input/Key.h"
#include "platform/math/Rect.h"

namespace bt::web {

// The canvas in CSS pixels (what events use) and in drawable pixels (the game's screen).
struct CanvasMetrics {
    double cssWidth = 1;
    double cssHeight = 1;
    int drawableWidth = 1;
    int drawableHeight = 1;
};

// Where text is wanted: the focused field's screen box (pixels, y up) and its text.
struct TextTarget {
    Rect box;
    std::string_view text;
};

class WebInputSource final : public IInputSource {
public:
    // Registers the handlers on the page's canvas and window.
    WebInputSource();
    ~WebInputSource() override;
    WebInputSource(const WebInputSource&) = delete;
    WebInputSource& operator=(const WebInputSource&) = delete;

    void SetMetrics(const CanvasMetrics& newMetrics) { metrics = newMetrics; }
    // Asked at the start of each frame; nothing while no text is wanted.
    void SetTextTarget(std::function<std::optional<TextTarget>()> target) { textTarget = std::move(target); }

    void Poll(int frame, Input& input) override;

    // For the browser's handlers.
    enum class EventKind { Finger, MouseDown, MouseMove, MouseUp, KeyDown, KeyUp };
    struct Event {
        EventKind kind;
        FingerPhase phase = FingerPhase::Down;
        long finger = 0;
        double x = 0;  // CSS pixels from the canvas's top left
        double y = 0;
        Key key = Key::Alpha0;
    };
    void Queue(const Event& event) { pending.push_back(event); }

private:
    Vector2 ToScreen(double x, double y) const;
    void UpdateTextBox(Input& input);

    std::vector<Event> pending;
    CanvasMetrics metrics;
    FingerMap fingers;
    std::function<std::optional<TextTarget>()> textTarget;
    bool boxShown = false;
    Rect boxAt;
    TextBoxSync sync;
    std::vector<char> boxValue;  // reused for reading the box
    std::string boxText;         // the box's value as last read, which the field steps toward
    bool confirmPending = false;
    bool returnHeld = false;
};

}  // namespace bt::web
