#pragma once
// Keeps the game's text field level with the HTML text box laid over it. The field only takes typed
// text at its end and Backspace, and it takes a frame's text before its keys; so a change in the
// middle of the box's value is sent over two frames: first a Backspace for each character back to
// where the two agree, then the rest of the value as typed text.
#include <string>
#include <string_view>

#include "platform/input/Input.h"

namespace bt::web {

class TextBoxSync {
public:
    // The field's text as the box opens with it.
    void Start(std::string_view fieldText) { sent.assign(fieldText); }
    // One frame's step toward the box's value; true once the field holds it.
    bool Step(std::string_view boxValue, Input& input);
    // What the field holds, as far as this knows.
    const std::string& Sent() const { return sent; }

private:
    std::string sent;
};

}  // namespace bt::web
