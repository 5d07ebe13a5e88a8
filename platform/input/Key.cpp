/*
 * Translates between Key values and their names. One table, indexed by the numeric value of the
 * key, serves both directions, so its entries must stay in step with the enum. Reading a name also
 * accepts a few aliases, while writing one gives the table's spelling.
 */
#include "platform/input/Key.h"

#include <array>
#include <utility>

namespace bt {
namespace {

// In the order of the enum.
// clang-format off
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
    "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z",
    "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "f12",
    "space", "return", "escape", "backspace", "tab", "delete", "insert", "home", "end", "pageup", "pagedown",
    "up", "down", "left", "right",
    "leftshift", "rightshift", "leftcontrol", "rightcontrol", "leftalt", "rightalt",
    "-", "=", "[", "]", "\\", ";", "'", "`", ",", ".", "/",
    "keypad0", "keypad1", "keypad2", "keypad3", "keypad4",
    "keypad5", "keypad6", "keypad7", "keypad8", "keypad9",
    "keypad.", "keypadenter", "keypad+", "keypad-", "keypad*", "keypad/",
};
// clang-format on
// A name missing from the table would leave the last entry empty.
static_assert(!kNames.back().empty());

// Other spellings people write in scripts.
constexpr std::pair<std::string_view, Key> kAliases[] = {
    {"enter", Key::Return},        {"esc", Key::Escape},          {"ctrl", Key::LeftControl},
    {"shift", Key::LeftShift},     {"alt", Key::LeftAlt},         {"uparrow", Key::UpArrow},
    {"downarrow", Key::DownArrow}, {"leftarrow", Key::LeftArrow}, {"rightarrow", Key::RightArrow},
};

// Folds ASCII letters only and ignores the C locale, so names read the same on every system.
constexpr char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Only text is folded, so lowerName must already be lower case or it can never match a capital.
bool EqualsIgnoringCase(std::string_view text, std::string_view lowerName) {
    if (text.size() != lowerName.size()) return false;
    for (size_t i = 0; i < text.size(); ++i)
        if (Lower(text[i]) != lowerName[i]) return false;
    return true;
}

}  // namespace

std::optional<Key> KeyFromName(std::string_view name) {
    // The position found is the key: "A" matches entry 10, after the ten digits, and Key::A is 10.
    for (int i = 0; i < kKeyCount; ++i)
        if (EqualsIgnoringCase(name, kNames[i])) return static_cast<Key>(i);
    // Reached only when the table has no match: "Enter" gives Key::Return, which KeyName then
    // writes as "return".
    for (const auto& [alias, key] : kAliases)
        if (EqualsIgnoringCase(name, alias)) return key;
    return std::nullopt;
}

std::string_view KeyName(Key key) {
    auto index = static_cast<int>(key);
    return index < kKeyCount ? kNames[index] : std::string_view("unknown");
}

}  // namespace bt
