#pragma once
// The browser names a key by its place on the keyboard (KeyboardEvent.code: "KeyA", "Digit1",
// "ArrowLeft"), as SDL's scancodes do on the desktop; those become our keys.
#include <optional>
#include <string_view>

#include "platform/input/Key.h"

namespace bt::web {

// Nothing for a code the game has no key for.
std::optional<Key> KeyFromCode(std::string_view code);

}  // namespace bt::web
