/*
 * Checks that the language name comes from the part of a locale string before its region, encoding
 * or modifier, and that LC_ALL, LC_MESSAGES and LANG are asked in that order for the string.
 */
#include "platform/locale/SystemLanguage.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/fixtures/ScopedEnvironment.h"

namespace {

TEST(SystemLanguageTest, ALocaleValueNamesItsLanguage) {
    const std::pair<const char*, const char*> cases[] = {
        {"zh_CN.UTF-8", "Chinese"}, {"en_US.UTF-8", "English"}, {"en", "English"},   {"pt-BR", "Portuguese"},
        {"de_DE@euro", "German"},   {"C", "Unknown"},           {"POSIX", "Unknown"}, {"", "Unknown"},
        {"xx_YY", "Unknown"},
    };
    for (const auto& [locale, language] : cases) EXPECT_EQ(bt::LanguageOfLocale(locale), language) << locale;
}

TEST(SystemLanguageTest, TheFirstSetVariableDecides) {
    const ScopedEnvironment environment{"LC_ALL", "LC_MESSAGES", "LANG"};
    setenv("LC_ALL", "", 1);
    setenv("LC_MESSAGES", "ja_JP.UTF-8", 1);
    setenv("LANG", "fr_FR.UTF-8", 1);
    EXPECT_EQ(bt::SystemLanguage(), "Japanese") << "an empty variable does not count";
    // LC_ALL is still empty here, so with LC_MESSAGES gone the lookup has to reach LANG.
    unsetenv("LC_MESSAGES");
    EXPECT_EQ(bt::SystemLanguage(), "French");
    unsetenv("LANG");
    EXPECT_EQ(bt::SystemLanguage(), "Unknown");
}

}  // namespace
