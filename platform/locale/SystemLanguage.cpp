#include "platform/locale/SystemLanguage.h"

#include <cstdlib>
#include <utility>

namespace bt {

namespace {

constexpr std::pair<std::string_view, std::string_view> kLanguages[] = {
    {"zh", "Chinese"},  {"en", "English"}, {"ja", "Japanese"},   {"ko", "Korean"},    {"fr", "French"},
    {"de", "German"},   {"es", "Spanish"}, {"pt", "Portuguese"}, {"ru", "Russian"},   {"it", "Italian"},
    {"nl", "Dutch"},    {"tr", "Turkish"}, {"ar", "Arabic"},     {"th", "Thai"},      {"vi", "Vietnamese"},
    {"id", "Indonesian"}, {"pl", "Polish"}, {"sv", "Swedish"},   {"uk", "Ukrainian"}, {"hi", "Hindi"},
};

}  // namespace

std::string LanguageOfLocale(std::string_view locale) {
    // "ll_CC.encoding@modifier" or "ll-CC": the language is the leading letters.
    std::size_t end = 0;
    while (end < locale.size() && locale[end] >= 'a' && locale[end] <= 'z') ++end;
    const std::string_view code = locale.substr(0, end);
    for (const auto& [known, name] : kLanguages)
        if (code == known) return std::string(name);
    return "Unknown";
}

std::string SystemLanguage() {
    // The order POSIX gives them precedence in; an empty one does not count.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(variable); value && *value) return LanguageOfLocale(value);
    return "Unknown";
}

}  // namespace bt
