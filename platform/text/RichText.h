#pragma once
// The markup of canvas texts: <color=red> or <color=#RRGGBB(AA)> ... </color>, and <size=40> ...
// </size>, nested freely. Anything else in angle brackets, a malformed tag included, is plain text.
// The letters of a text are its characters outside markup; the text animations and the renderer
// count letters the same way.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"

namespace bt {

enum class MarkupKind { None, ColorOpen, ColorClose, SizeOpen, SizeClose };

struct MarkupTag {
    MarkupKind kind = MarkupKind::None;
    std::size_t length = 0;  // bytes, angle brackets included
    Color color;             // of a ColorOpen
    float size = 0.0f;       // of a SizeOpen
};

// The markup tag that starts at `at`; kind None when none does.
MarkupTag ReadMarkupTag(std::string_view text, std::size_t at);

struct RichLetter {
    char32_t codePoint = 0;
    std::uint32_t byteOffset = 0;  // where the letter starts in the marked-up text
    Color color;
    float size = 0.0f;
};

// The letters of marked-up text with the colour and size in force at each. Reuses `out`'s storage.
void ParseRichText(std::string_view text, Color baseColor, float baseSize, std::vector<RichLetter>& out);

}  // namespace bt
