#pragma once
// Keyboard keys by position on a US layout; device sources translate their own codes to these.
#include <cstdint>
#include <optional>
#include <string_view>

namespace bt {

// Grouped by row of the keyboard.
// clang-format off
enum class Key : std::uint8_t {
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Space, Return, Escape, Backspace, Tab, Delete, Insert, Home, End, PageUp, PageDown,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    Minus, Equals, LeftBracket, RightBracket, Backslash, Semicolon, Quote, BackQuote, Comma, Period, Slash,
    Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    KeypadPeriod, KeypadEnter, KeypadPlus, KeypadMinus, KeypadMultiply, KeypadDivide,
};
// clang-format on

inline constexpr int kKeyCount = static_cast<int>(Key::KeypadDivide) + 1;

// Case-insensitive: "1" is Alpha1, "a" and "A" are A, "f1", "space", "return" or "enter", "left", "-".
std::optional<Key> KeyFromName(std::string_view name);
// The lower-case name KeyFromName reads back.
std::string_view KeyName(Key key);

}  // namespace bt
