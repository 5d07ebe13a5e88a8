/*
 * Checks the translation between key names and keys in both directions. Reading a name ignores
 * case and accepts several spellings for some keys, while writing gives one name per key, and that
 * name must read back to the same key. An unknown name yields an empty optional, not a default
 * key.
 */
#include "platform/input/Key.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace bt {
namespace {

TEST(KeyTest, NamesFromScriptsAndSceneDataFindTheirKeysInAnyCase) {
    const std::pair<std::string_view, Key> cases[] = {
        {"1", Key::Alpha1},
        {"0", Key::Alpha0},
        {"a", Key::A},
        {"A", Key::A},
        {"z", Key::Z},
        {"f1", Key::F1},
        {"F12", Key::F12},
        {"space", Key::Space},
        {"Escape", Key::Escape},
        {"esc", Key::Escape},
        {"return", Key::Return},
        {"enter", Key::Return},
        {"left", Key::LeftArrow},
        {"UP", Key::UpArrow},
        {"backspace", Key::Backspace},
        {"leftshift", Key::LeftShift},
        {"-", Key::Minus},
        {"keypad5", Key::Keypad5},
    };
    for (const auto& [name, key] : cases) {
        SCOPED_TRACE(std::string(name));
        ASSERT_TRUE(KeyFromName(name).has_value());
        EXPECT_EQ(*KeyFromName(name), key);
    }
}

TEST(KeyTest, UnknownNamesFindNothing) {
    // Names must match in full: "10" is not cut to 1 or 0, and " a" is not trimmed.
    for (std::string_view name : {"", "f13", "spacebar", " a", "aa", "10", "left shift"}) {
        EXPECT_FALSE(KeyFromName(name).has_value()) << '"' << name << '"';
    }
}

TEST(KeyTest, EveryKeyHasItsOwnNameThatReadsBack) {
    std::set<std::string_view> names;
    // Walking the numbers needs the keys to run from 0 to kKeyCount - 1 without gaps.
    for (int i = 0; i < kKeyCount; ++i) {
        auto key = static_cast<Key>(i);
        std::string_view name = KeyName(key);
        // insert reports false for a name already in the set, which would mean that two keys share
        // it.
        EXPECT_TRUE(names.insert(name).second) << name;
        ASSERT_TRUE(KeyFromName(name).has_value()) << name;
        EXPECT_EQ(*KeyFromName(name), key) << name;
    }
}

}  // namespace
}  // namespace bt
