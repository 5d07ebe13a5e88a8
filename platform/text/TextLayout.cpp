/*
 * Turns marked-up text into positioned glyph quads in four passes: parse, shape, break into lines,
 * place. Each pass reads what the one before it stored in the members, so their order in Build is
 * fixed. `letters` and `shaped` run parallel, one entry per letter with line breaks included, and
 * lines are index ranges into both. Those same indices are used to query the animation and are
 * handed out in the quads. All measuring is done in pixels, and only Place converts back to box
 * units.
 */
#include "platform/text/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/text/FontStack.h"
#include "platform/text/TextAnimationPlayer.h"

namespace bt {
namespace {

// Pixels a letter may pass the edge by and still count as fitting, for widths that add up to it exactly.
constexpr float kFitTolerance = 1e-3f;

template <std::size_t N>
bool IsOneOf(const char32_t (&set)[N], char32_t c) {
    return std::find(std::begin(set), std::end(set), c) != std::end(set);
}

// CJK punctuation that no line starts with, and that no line ends with.
constexpr char32_t kClosing[] = {U'、', U'。', U'，', U'．', U'！', U'？', U'；', U'：', U'）',
                                 U'」', U'』', U'》', U'〉', U'】', U'〕', U'ー', U'…'};
constexpr char32_t kOpening[] = {U'（', U'「', U'『', U'《', U'〈', U'【', U'〔'};

// Scripts written without spaces between words: a line may break on either side of their characters.
bool IsIdeograph(char32_t c) {
    return (c >= 0x2E80 && c <= 0x2FDF) ||  // radicals
           (c >= 0x3000 && c <= 0x312F) ||  // CJK punctuation, kana, bopomofo
           (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) ||  // full-width forms
           (c >= 0x20000 && c <= 0x3FFFF);
}

}  // namespace

void TextLayout::Build(std::string_view text, const TextStyle& style, Vector2 boxSize, const FontStack& fonts,
                       GlyphAtlas& atlas, const TextAnimationPlayer* animation) {
    // A scale that is no scale at all would give no pixels to rasterise; draw as if one to one.
    const float pixelsPerUnit =
        std::isfinite(style.pixelsPerUnit) && style.pixelsPerUnit > 0.0f ? style.pixelsPerUnit : 1.0f;
    ParseRichText(text, style.color, style.fontSize, letters);
    Shape(fonts, atlas, pixelsPerUnit, style.fontSize);
    BreakLines(style.wrap, boxSize.x * pixelsPerUnit);
    Place(style, boxSize * pixelsPerUnit, pixelsPerUnit, animation);
}

// The order of the tests matters. A newline is also below 0x20, and the wide space 0x3000 and most
// of the listed punctuation fall inside the ranges of IsIdeograph, so the narrower classes are
// asked first.
TextLayout::BreakClass TextLayout::ClassOf(char32_t c) {
    if (c == U'\n') return BreakClass::Newline;
    if (c < 0x20 || c == 0x7F) return BreakClass::Control;
    if (c == U' ' || c == 0x3000) return BreakClass::Space;
    if (IsOneOf(kClosing, c)) return BreakClass::ClosingPunctuation;
    if (IsOneOf(kOpening, c)) return BreakClass::OpeningPunctuation;
    if (IsIdeograph(c)) return BreakClass::Ideograph;
    return BreakClass::Letter;
}

// Prohibitions come first and win over the permissions below: an ideograph normally allows a break
// after it, but not when a closing bracket follows. Two plain letters, or a letter and a control
// character, match neither list and stay together.
bool TextLayout::CanBreakBefore(BreakClass previous, BreakClass next) {
    if (next == BreakClass::Space || next == BreakClass::ClosingPunctuation ||
        previous == BreakClass::OpeningPunctuation)
        return false;
    return next == BreakClass::Ideograph || next == BreakClass::OpeningPunctuation ||
           previous == BreakClass::Space || previous == BreakClass::Ideograph ||
           previous == BreakClass::ClosingPunctuation;
}

// Adds an entry for each letter, even one that draws nothing, since the later passes index
// `shaped` and `letters` with the same number.
void TextLayout::Shape(const FontStack& fonts, GlyphAtlas& atlas, float pixelsPerUnit, float baseSize) {
    shaped.clear();
    missingGlyphs = 0;
    const FontFace* primary = fonts.Primary();
    // Lines are as tall as the first face makes them, whichever face a letter comes from.
    auto lineMetrics = [primary](int pixelSize) {
        if (!primary) return LineMetrics{};
        const float scale = primary->ScaleForPixelHeight(static_cast<float>(pixelSize));
        // The face's descent is negated here because LineMetrics holds it as a positive distance
        // below the baseline.
        return LineMetrics{static_cast<float>(primary->Ascent()) * scale,
                           static_cast<float>(-primary->Descent()) * scale,
                           static_cast<float>(primary->LineGap()) * scale};
    };
    // Taken from the base size, so a blank line keeps a height although it has no letter to take
    // one from.
    emptyLineMetrics = lineMetrics(GlyphAtlas::PixelSize(baseSize * pixelsPerUnit));

    for (const RichLetter& letter : letters) {
        ShapedLetter shape;
        shape.breakClass = ClassOf(letter.codePoint);
        const int pixelSize = GlyphAtlas::PixelSize(letter.size * pixelsPerUnit);
        shape.metrics = lineMetrics(pixelSize);
        // Newlines and control characters keep a null face: they are not looked up, do not count
        // as missing and request no atlas image.
        if (shape.breakClass != BreakClass::Newline && shape.breakClass != BreakClass::Control) {
            const ResolvedGlyph resolved = fonts.Resolve(letter.codePoint);
            if (resolved.missing) ++missingGlyphs;
            shape.face = resolved.face;
            shape.glyph = resolved.glyph;
        }
        if (shape.face) {
            shape.scale = shape.face->ScaleForPixelHeight(static_cast<float>(pixelSize));
            shape.image = atlas.Glyph(*shape.face, shape.glyph, pixelSize);
            // Kerning pairs exist only within one face. A null face in between, such as a control
            // character's, also ends the pair. The value is scaled by the previous letter's size,
            // which matters where the size changes between the two.
            if (!shaped.empty() && shaped.back().face == shape.face) {
                const ShapedLetter& previous = shaped.back();
                shape.kerning =
                    static_cast<float>(shape.face->Kerning(previous.glyph, shape.glyph)) * previous.scale;
            }
        }
        shaped.push_back(shape);
    }
}

// Greedy breaking: each round fills one line as far as it goes and remembers the latest permitted
// break. With letters and spaces 10 wide, no kerning and a limit of 35, "ab cd" overflows at c
// (40), so the line takes letters 0 to 2 with width 20 and the next begins at c.
void TextLayout::BreakLines(bool wrap, float maxWidth) {
    lines.clear();
    const int count = static_cast<int>(shaped.size());
    int begin = 0;
    // Ends only through the return at the end of the text, after adding a line. Empty text
    // therefore still yields one empty line, as does whatever follows a final newline, and Place
    // relies on there being at least one.
    for (;;) {
        float pen = 0.0f;
        float inkWidth = 0.0f;  // up to the last letter that is not a space
        int breakAt = begin;    // where the next line would start; begin: nowhere yet
        float widthAtBreak = 0.0f;
        int i = begin;
        for (; i < count; ++i) {
            const ShapedLetter& shape = shaped[static_cast<std::size_t>(i)];
            if (shape.breakClass == BreakClass::Newline) break;
            // Recorded before the fit test, so the letter that overflows can itself start the next
            // line.
            if (i > begin &&
                CanBreakBefore(shaped[static_cast<std::size_t>(i) - 1].breakClass, shape.breakClass)) {
                breakAt = i;
                widthAtBreak = inkWidth;
            }
            // The first letter of a line drops its kerning, as its neighbour is on the line above.
            // Place does the same; the two must agree or the measured widths would not match the
            // drawn text.
            const float advanced = pen + (i > begin ? shape.kerning : 0.0f) + shape.image.advance;
            if (shape.breakClass != BreakClass::Space) {
                // The first letter of a line is accepted however narrow the box is. Without that,
                // `begin` would not advance and the loop would not end.
                if (wrap && i > begin && advanced > maxWidth + kFitTolerance) break;
                inkWidth = advanced;
            }
            pen = advanced;
        }
        if (i == count) {
            AddLine(begin, count, inkWidth);
            return;
        }
        if (shaped[static_cast<std::size_t>(i)].breakClass == BreakClass::Newline) {
            AddLine(begin, i, inkWidth);
            begin = i + 1;
        } else if (breakAt > begin) {
            // Letters from breakAt up to i were measured for this line but belong to the next,
            // which measures them again from its own start.
            AddLine(begin, breakAt, widthAtBreak);
            begin = breakAt;
        } else {
            // One word longer than the line: it breaks between its letters.
            AddLine(begin, i, inkWidth);
            begin = i;
        }
    }
}

// Takes the largest of each metric separately, so ascent and descent may come from different
// letters. A line with letters starts from zero, not from the base size, so small text alone on a
// line makes a lower line.
void TextLayout::AddLine(int begin, int end, float width) {
    Line line{begin, end, width, begin == end ? emptyLineMetrics : LineMetrics{}};
    for (int i = begin; i < end; ++i) {
        const LineMetrics& letter = shaped[static_cast<std::size_t>(i)].metrics;
        line.metrics.ascent = std::max(line.metrics.ascent, letter.ascent);
        line.metrics.descent = std::max(line.metrics.descent, letter.descent);
        line.metrics.lineGap = std::max(line.metrics.lineGap, letter.lineGap);
    }
    lines.push_back(line);
}

void TextLayout::Place(const TextStyle& style, Vector2 boxPixels, float pixelsPerUnit,
                       const TextAnimationPlayer* animation) {
    quads.clear();
    // lineSpacing scales only the distances between baselines; the first ascent and last descent
    // keep their size, so a single line is unaffected by it.
    auto pitch = [&](std::size_t k) {  // baseline of line k - 1 to baseline of line k
        const LineMetrics& above = lines[k - 1].metrics;
        return (above.descent + above.lineGap + lines[k].metrics.ascent) * style.lineSpacing;
    };
    float blockHeight = lines.front().metrics.ascent + lines.back().metrics.descent;
    for (std::size_t k = 1; k < lines.size(); ++k) blockHeight += pitch(k);

    // Relies on the alignment values running in threes, left to right, from the top row to the
    // bottom row: 4 gives row 1, column 1, centred both ways.
    const int row = static_cast<int>(style.alignment) / 3;
    const int column = static_cast<int>(style.alignment) % 3;
    // y grows upward, so this is the block's upper edge. A block 40 high in a box 100 high starts
    // at 100, 70 or 40 for top, middle and bottom.
    const float top = row == 0 ? boxPixels.y : row == 1 ? (boxPixels.y + blockHeight) * 0.5f : blockHeight;
    float baseline = top - lines.front().metrics.ascent;

    const int knownLetters = animation ? animation->LetterCount() : 0;
    float left = 0.0f;
    float right = 0.0f;
    float firstBaseline = 0.0f;
    float lastBaseline = 0.0f;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const Line& line = lines[k];
        if (k > 0) baseline -= pitch(k);
        // Only the copy used for drawing is rounded to a whole pixel; `baseline` stays exact, so
        // rounding errors do not add up from line to line.
        const float y = std::round(baseline);
        // Negative when the line is wider than the box: centred text then sticks out on both sides
        // and right-aligned text on the left.
        const float free = boxPixels.x - line.width;
        const float x = std::round(column == 0 ? 0.0f : column == 1 ? free * 0.5f : free);
        left = k == 0 ? x : std::min(left, x);
        right = k == 0 ? x + line.width : std::max(right, x + line.width);
        if (k == 0) firstBaseline = y;
        lastBaseline = y;

        float pen = 0.0f;
        for (int i = line.begin; i < line.end; ++i) {
            const ShapedLetter& shape = shaped[static_cast<std::size_t>(i)];
            if (i > line.begin) pen += shape.kerning;
            const AtlasRect& area = shape.image.area;
            // The bound comes first because LetterVisible answers false beyond the letters it
            // knows, which would hide them. It also keeps a null animation from being used, as
            // knownLetters is then 0.
            const bool hidden = i < knownLetters && !animation->LetterVisible(i);
            if (!area.Empty() && !hidden) {
                const float glyphLeft = x + std::round(pen) + static_cast<float>(shape.image.left);
                const float glyphBottom = y + static_cast<float>(shape.image.top - area.height);
                // Already in box units, so it is added after the division by pixelsPerUnit.
                const Vector2 offset = animation ? animation->LetterOffset(i) : Vector2::Zero();
                quads.push_back(
                    {{glyphLeft / pixelsPerUnit + offset.x, glyphBottom / pixelsPerUnit + offset.y,
                      static_cast<float>(area.width) / pixelsPerUnit,
                      static_cast<float>(area.height) / pixelsPerUnit},
                     area,
                     letters[static_cast<std::size_t>(i)].color,
                     i});
            }
            // Advances for hidden and empty glyphs too, so the text does not shift as letters
            // appear.
            pen += shape.image.advance;
        }
    }
    // Built from line widths and metrics rather than from quads, so hidden letters count and
    // animation offsets do not.
    const float bottom = lastBaseline - lines.back().metrics.descent;
    const float blockTop = firstBaseline + lines.front().metrics.ascent;
    extent = Rect::MinMaxRect(left / pixelsPerUnit, bottom / pixelsPerUnit, right / pixelsPerUnit,
                              blockTop / pixelsPerUnit);
}

}  // namespace bt
