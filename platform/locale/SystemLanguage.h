#pragma once
// The language the player's system is set to, by English name ("English", "Chinese", ...), from the
// POSIX locale variables. The web runtime fills them from the browser's language.
#include <string>
#include <string_view>

namespace bt {

// "Unknown" when no variable names a language we know.
std::string SystemLanguage();
// The language of one locale value ("zh_CN.UTF-8", "en", "C"); "Unknown" when it names none.
std::string LanguageOfLocale(std::string_view locale);

}  // namespace bt
