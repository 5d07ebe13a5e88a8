#pragma once
// Marked-up text laid out in a box: the letters of ParseRichText as quads that sample the glyph atlas.
// Box units are whatever the label measures in (canvas units, world units); pixelsPerUnit says how
// many screen pixels a unit covers, so glyphs are rasterised at whole screen pixels and stay crisp.
// Layout is in pixels from the box's lower-left corner, y up; quads come back in box units.
//
// Lines break at '\n' always and, with wrap on, where the next letter would pass the box's right edge:
// after the spaces between words, on either side of a CJK character (keeping CJK brackets and
// punctuation with the character they belong to), and between letters of a word longer than the
// line. Trailing spaces hang past the edge. The block of lines sits in the box as the alignment says
// and overflows it the same way; nothing is clipped.
#include <string_view>
#include <utility>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/text/GlyphAtlas.h"
#include "platform/text/RichText.h"
#include "platform/text/TextAlignment.h"

namespace bt {

class FontFace;
class FontStack;
class TextAnimationPlayer;

struct TextStyle {
    Color color = Color::White();  // of letters outside <color> markup
    float fontSize = 36.0f;        // units, ascent to descent of letters outside <size> markup
    TextAlignment alignment = TextAlignment::MiddleCenter;
    bool wrap = true;
    // Screen pixels per unit: the canvas scale factor, or for world labels a chosen raster density.
    float pixelsPerUnit = 1.0f;
    float lineSpacing = 1.0f;  // times the distance from one baseline to the next
};

struct TextQuad {
    Rect rect;        // box units from the box's lower-left corner
    AtlasRect atlas;  // the glyph's pixels in the atlas
    Color color;
    int letter = 0;  // as RichText counts letters
};

class TextLayout {
public:
    // Lays the text out afresh, reusing the storage of the last call. The animation, when given, hides
    // the letters it says are not visible yet and moves the others by its offsets (units); letters past
    // those it knows are drawn as they are.
    void Build(std::string_view text, const TextStyle& style, Vector2 boxSize, const FontStack& fonts,
               GlyphAtlas& atlas, const TextAnimationPlayer* animation = nullptr);

    const std::vector<TextQuad>& Quads() const { return quads; }
    // Letters no face has a glyph for; they show the first face's missing-glyph box.
    int MissingGlyphs() const { return missingGlyphs; }
    // Around all lines (trailing spaces left out), box units from the box's lower-left corner.
    Rect Extent() const { return extent; }
    int LineCount() const { return static_cast<int>(lines.size()); }
    // The letters [first, second) of a line, as RichText counts them; a line break's letter is on none.
    std::pair<int, int> LineLetters(int line) const {
        const Line& l = lines[static_cast<std::size_t>(line)];
        return {l.begin, l.end};
    }

private:
    enum class BreakClass {
        Letter,
        Space,
        Ideograph,
        OpeningPunctuation,
        ClosingPunctuation,
        Newline,
        Control
    };

    struct LineMetrics {  // pixels
        float ascent = 0.0f;
        float descent = 0.0f;  // below the baseline, positive
        float lineGap = 0.0f;
    };

    struct ShapedLetter {
        const FontFace* face = nullptr;
        int glyph = 0;
        float scale = 0.0f;  // of the face at this letter's pixel size
        AtlasGlyph image;
        float kerning = 0.0f;  // pixels added before this letter when it follows the previous one
        LineMetrics metrics;   // of a line this letter sits on
        BreakClass breakClass = BreakClass::Letter;
    };

    struct Line {
        int begin = 0;
        int end = 0;
        float width = 0.0f;   // pixels, trailing spaces left out
        LineMetrics metrics;  // the largest of its letters'
    };

    static BreakClass ClassOf(char32_t codePoint);
    static bool CanBreakBefore(BreakClass previous, BreakClass next);
    void Shape(const FontStack& fonts, GlyphAtlas& atlas, float pixelsPerUnit, float baseSize);
    void BreakLines(bool wrap, float maxWidth);
    void AddLine(int begin, int end, float width);
    void Place(const TextStyle& style, Vector2 boxPixels, float pixelsPerUnit,
               const TextAnimationPlayer* animation);

    std::vector<RichLetter> letters;
    std::vector<ShapedLetter> shaped;
    std::vector<Line> lines;
    std::vector<TextQuad> quads;
    LineMetrics emptyLineMetrics;  // of a line without letters: the base size's
    int missingGlyphs = 0;
    Rect extent;
};

}  // namespace bt
