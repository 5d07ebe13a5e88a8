#pragma once
// The text field that has the keyboard, as a runner's text input needs it: where it is on the screen
// (pixels, y up), for the input method's candidates or a box laid over it, and what it holds.
#include <optional>
#include <string_view>

#include "platform/math/Rect.h"

struct FocusedFieldView {
    bt::Rect box;           // empty when the field has no layout
    std::string_view text;  // valid until the field changes
};

// Nothing when no field has the keyboard.
std::optional<FocusedFieldView> FocusedField();
