/*
 * Turns text into JSON values and reads numbers out of them without throwing on malformed text or
 * casting out of range. A flat scan for depth runs before the parser, and failure comes back as a
 * discarded value with the reason in `problem`.
 */
#include "platform/parse/JsonText.h"

#include <cfloat>
#include <climits>
#include <cmath>

#include "platform/parse/ReadLimits.h"

namespace bt {
namespace {

// The line (from 1) where nesting first passes the limit, or 0 when it never does. Brackets inside
// strings do not count; a malformed text is left for the parser to refuse.
int LineTooDeep(std::string_view text) {
    int depth = 0;
    int line = 1;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') ++line;
        if (inString) {
            // Skips the escaped character, so in "a\"[" the inner quote does not end the string
            // and the bracket stays uncounted.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With a limit of 64, the 65th open bracket ends the scan.
            if (++depth > kMaxJsonDepth) return line;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return 0;
}

}  // namespace

nlohmann::json ParseJsonText(std::string_view text, std::string& problem) {
    if (int line = LineTooDeep(text)) {
        problem = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels at line " + std::to_string(line);
        return nlohmann::json(nlohmann::json::value_t::discarded);
    }
    // No callback and no exceptions: malformed text yields a discarded value.
    nlohmann::json value = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (value.is_discarded()) problem = "not valid JSON";
    return value;
}

std::string JsonExcerpt(const nlohmann::json& value) {
    if (value.is_string()) {
        // A long text would be escaped whole before being cut.
        const std::string& text = value.get_ref<const std::string&>();
        if (text.size() > kMaxExcerptLength) return '"' + Excerpt(text);
    }
    // Invalid UTF-8 is replaced, where the default handler would throw.
    return Excerpt(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

std::optional<float> FiniteFloat(const nlohmann::json& value) {
    if (!value.is_number()) return std::nullopt;
    const double number = value.get<double>();
    // Tested before the cast, which is undefined beyond float's range: 1e39 gives nothing.
    if (!std::isfinite(number) || std::fabs(number) > FLT_MAX) return std::nullopt;
    return static_cast<float>(number);
}

std::optional<int> WholeInt(const nlohmann::json& value) {
    // Unsigned values come first because is_number_integer accepts them too, and
    // 18446744073709551615 read as int64 would turn into -1.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(INT_MAX)) return std::nullopt;
        return static_cast<int>(number);
    }
    if (!value.is_number_integer()) return std::nullopt;
    const auto number = value.get<std::int64_t>();
    if (number < INT_MIN || number > INT_MAX) return std::nullopt;
    return static_cast<int>(number);
}

}  // namespace bt
