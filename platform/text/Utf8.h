#pragma once
// Stepping through UTF-8 text one character (code point) at a time.
#include <cstddef>
#include <string_view>

namespace bt {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// The character at `pos`, moving `pos` past it. A malformed byte reads as U+FFFD and is stepped over
// alone, so broken text still advances.
char32_t NextCodePoint(std::string_view text, std::size_t& pos);

}  // namespace bt
