/*
 * Finds the key for a browser code name. Letters and digits are worked out by arithmetic from the
 * first key of their run, and the remaining names are searched for in a table. A name found in
 * neither gives nothing.
 */
#include "platform/backend/web/WebKeys.h"

#include <utility>

namespace bt::web {

namespace {

// clang-format off
constexpr std::pair<std::string_view, Key> kCodeKeys[] = {
    {"F1", Key::F1}, {"F2", Key::F2}, {"F3", Key::F3}, {"F4", Key::F4}, {"F5", Key::F5}, {"F6", Key::F6},
    {"F7", Key::F7}, {"F8", Key::F8}, {"F9", Key::F9}, {"F10", Key::F10}, {"F11", Key::F11}, {"F12", Key::F12},
    {"Space", Key::Space}, {"Enter", Key::Return}, {"Escape", Key::Escape}, {"Backspace", Key::Backspace},
    {"Tab", Key::Tab}, {"Delete", Key::Delete}, {"Insert", Key::Insert}, {"Home", Key::Home}, {"End", Key::End},
    {"PageUp", Key::PageUp}, {"PageDown", Key::PageDown},
    {"ArrowUp", Key::UpArrow}, {"ArrowDown", Key::DownArrow}, {"ArrowLeft", Key::LeftArrow},
    {"ArrowRight", Key::RightArrow},
    {"ShiftLeft", Key::LeftShift}, {"ShiftRight", Key::RightShift},
    {"ControlLeft", Key::LeftControl}, {"ControlRight", Key::RightControl},
    {"AltLeft", Key::LeftAlt}, {"AltRight", Key::RightAlt},
    {"Minus", Key::Minus}, {"Equal", Key::Equals}, {"BracketLeft", Key::LeftBracket},
    {"BracketRight", Key::RightBracket}, {"Backslash", Key::Backslash}, {"Semicolon", Key::Semicolon},
    {"Quote", Key::Quote}, {"Backquote", Key::BackQuote}, {"Comma", Key::Comma}, {"Period", Key::Period},
    {"Slash", Key::Slash},
    {"NumpadDecimal", Key::KeypadPeriod}, {"NumpadEnter", Key::KeypadEnter}, {"NumpadAdd", Key::KeypadPlus},
    {"NumpadSubtract", Key::KeypadMinus}, {"NumpadMultiply", Key::KeypadMultiply},
    {"NumpadDivide", Key::KeypadDivide},
};
// clang-format on

// "KeyA".."KeyZ", "Digit0".."Digit9" and "Numpad0".."Numpad9": a prefix and one character each.
std::optional<Key> KeyInRun(std::string_view code, std::string_view prefix, char first, char last, Key base) {
    // The exact length keeps longer names out: "NumpadAdd" starts with "Numpad" but has nine
    // characters, not seven, so it goes on to the table.
    if (code.size() != prefix.size() + 1 || !code.starts_with(prefix)) return std::nullopt;
    const char c = code.back();
    if (c < first || c > last) return std::nullopt;
    // Depends on Key listing each run consecutively and in ascending order: "KeyC" becomes Key::A
    // plus 2.
    return static_cast<Key>(static_cast<int>(base) + (c - first));
}

}  // namespace

std::optional<Key> KeyFromCode(std::string_view code) {
    // The order of these three does not matter, since no code can start with two of the prefixes.
    if (auto key = KeyInRun(code, "Key", 'A', 'Z', Key::A)) return key;
    if (auto key = KeyInRun(code, "Digit", '0', '9', Key::Alpha0)) return key;
    if (auto key = KeyInRun(code, "Numpad", '0', '9', Key::Keypad0)) return key;
    for (const auto& [name, key] : kCodeKeys)
        if (name == code) return key;
    return std::nullopt;
}

}  // namespace bt::web
