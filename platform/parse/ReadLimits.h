#pragma once
// How deep and how long outside data (templates, data assets, input scripts, XML, markup, stored
// settings) may be, in one place. Readers that walk a value recursively rely on these bounds; each
// is far above what hand-written data needs and far below what a stack holds, sanitizers included.
#include <cstddef>
#include <string>
#include <string_view>

namespace bt {

// Arrays and objects inside each other in one JSON text (the deepest template today has 12).
inline constexpr int kMaxJsonDepth = 64;
// Objects below a template's root, nested templates included (the deepest today has 5).
inline constexpr int kMaxObjectDepth = 64;
// Elements inside each other in one XML document.
inline constexpr int kMaxXmlDepth = 64;
// Open <color> or <size> tags one rich text tracks; deeper tags are still hidden, but colours
// and sizes stop changing.
inline constexpr int kMaxMarkupDepth = 16;
// The largest <size=...> markup takes: glyphs are drawn at the size asked, and one past any screen
// is no size.
inline constexpr float kMaxMarkupSize = 4096.0f;
// Screen pixels a scripted pointer may lie off the origin: off screen is fine, but not so far that
// distances to it overflow.
inline constexpr float kMaxPointerCoordinate = 1e6f;
// Pixels on a side of a picture read from a file; more than any screen shows.
inline constexpr int kMaxPictureSide = 8192;
// Characters of a bad value that a message quotes.
inline constexpr std::size_t kMaxExcerptLength = 80;

// The text itself when short, else its start and a note of how long it was.
std::string Excerpt(std::string_view text);

}  // namespace bt
