/*
 * Splits marked-up text into letters, each with the colour and size in force where it stands.
 * ParseRichText walks the text once and asks ReadMarkupTag at each position whether a tag starts
 * there: a tag changes the colour or size stack, and anything else is decoded as one letter. The
 * two stacks are separate, so colour and size tags may overlap without closing each other.
 */
#include "platform/text/RichText.h"

#include <cstdlib>
#include <string>
#include <utility>

#include "platform/parse/ReadLimits.h"
#include "platform/text/Utf8.h"

namespace bt {
namespace {

// Longer than any markup tag, so a lone '<' does not scan the whole text.
constexpr std::size_t kLongestTag = 48;

bool NamedColor(std::string_view name, Color& out) {
    static constexpr std::pair<std::string_view, Color> kNames[] = {
        {"red", Color::Red()},       {"green", Color::Green()},     {"blue", Color::Blue()},
        {"white", Color::White()},   {"black", Color::Black()},     {"yellow", Color::Yellow()},
        {"cyan", Color::Cyan()},     {"magenta", Color::Magenta()}, {"grey", Color::Gray()},
        {"gray", Color::Gray()},     {"clear", Color::Clear()},
    };
    for (const auto& [known, color] : kNames)
        if (name == known) {
            out = color;
            return true;
        }
    return false;
}

// Strips one pair of double quotes, so size="40" reads like size=40. A quote on one side only
// stays and makes the value fail later.
std::string_view Unquoted(std::string_view value) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') return value.substr(1, value.size() - 2);
    return value;
}

bool ReadSize(std::string_view value, float& out) {
    // strtof needs a terminated string, which a view into the text is not.
    const std::string copy(value);
    char* end = nullptr;
    out = std::strtof(copy.c_str(), &end);
    // The number has to use up the whole value, so "40px" is refused, and NaN fails the comparison
    // with zero.
    return !copy.empty() && end == copy.c_str() + copy.size() && out > 0.0f && out <= kMaxMarkupSize;
}

}  // namespace

MarkupTag ReadMarkupTag(std::string_view text, std::size_t at) {
    MarkupTag tag;
    if (at >= text.size() || text[at] != '<') return tag;
    const std::size_t close = text.find('>', at + 1);
    if (close == std::string_view::npos || close - at > kLongestTag) return tag;
    const std::string_view inner = text.substr(at + 1, close - at - 1);
    // For <size=40> at position 0, `close` is 8, the inner text is the 7 characters between the
    // brackets and the length is 9.
    const std::size_t length = close - at + 1;

    if (inner == "/color") {
        tag.kind = MarkupKind::ColorClose;
    } else if (inner == "/size") {
        tag.kind = MarkupKind::SizeClose;
    } else if (inner.starts_with("color=")) {
        const std::string_view value = Unquoted(inner.substr(6));
        const bool hex = value.starts_with('#') && (value.size() == 7 || value.size() == 9);
        // A '#' value of another length is looked up as a name, matches none, and leaves the tag
        // as plain text.
        if (hex ? Color::FromHex(value, tag.color) : NamedColor(value, tag.color)) tag.kind = MarkupKind::ColorOpen;
    } else if (inner.starts_with("size=")) {
        if (ReadSize(Unquoted(inner.substr(5)), tag.size)) tag.kind = MarkupKind::SizeOpen;
    }
    if (tag.kind != MarkupKind::None) tag.length = length;
    return tag;
}

void ParseRichText(std::string_view text, Color baseColor, float baseSize, std::vector<RichLetter>& out) {
    out.clear();
    Color colors[kMaxMarkupDepth];
    float sizes[kMaxMarkupDepth];
    int colorDepth = 0;
    int sizeDepth = 0;
    auto current = [](auto& stack, int depth, auto base) {
        // Past the depth limit the deepest stored value stays in force.
        return depth == 0 ? base : stack[(depth < kMaxMarkupDepth ? depth : kMaxMarkupDepth) - 1];
    };

    std::size_t pos = 0;
    while (pos < text.size()) {
        const MarkupTag tag = ReadMarkupTag(text, pos);
        switch (tag.kind) {
            case MarkupKind::ColorOpen:
                if (colorDepth < kMaxMarkupDepth) colors[colorDepth] = tag.color;
                // Counts on beyond the limit although nothing more is stored, so each closing tag
                // still pairs with its own opening tag.
                ++colorDepth;
                break;
            case MarkupKind::SizeOpen:
                if (sizeDepth < kMaxMarkupDepth) sizes[sizeDepth] = tag.size;
                ++sizeDepth;
                break;
            case MarkupKind::ColorClose:
                // A closing tag with nothing open changes nothing, yet it is still skipped as
                // markup and not shown.
                if (colorDepth > 0) --colorDepth;
                break;
            case MarkupKind::SizeClose:
                if (sizeDepth > 0) --sizeDepth;
                break;
            case MarkupKind::None: {
                RichLetter letter;
                // Taken before NextCodePoint moves `pos` past the letter. In a<color=red>b the
                // offsets are 0 for a and 12 for b.
                letter.byteOffset = static_cast<std::uint32_t>(pos);
                letter.codePoint = NextCodePoint(text, pos);
                letter.color = current(colors, colorDepth, baseColor);
                letter.size = current(sizes, sizeDepth, baseSize);
                out.push_back(letter);
                // Goes straight to the next round, since `pos` has already moved and a tag of kind
                // None has length 0.
                continue;
            }
        }
        pos += tag.length;
    }
}

}  // namespace bt
