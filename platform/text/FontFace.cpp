/*
 * Loads a font file, checks that its table directory stays inside the file, and answers glyph
 * questions by calling stb_truetype on the bytes it keeps. Load is the way in: it reads the file,
 * runs DirectoryProblem, builds the face and fills in the line metrics, and the other methods rely
 * on all of that having succeeded. Glyph numbers come from GlyphIndex and scales from
 * ScaleForPixelHeight, and both are then passed to BitmapBox and Rasterize.
 */
#include "platform/text/FontFace.h"

#include <algorithm>
#include <fstream>
#include <string_view>
#include <utility>

#include "platform/log/Log.h"

// The one place the rasteriser is compiled; everything else reaches it through FontFace.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace bt {
namespace {

// Font files store numbers high byte first, so the value is put together byte by byte whatever the
// machine's own order. The caller makes sure four bytes exist at `at`.
std::uint32_t ReadU32(const std::vector<unsigned char>& bytes, std::size_t at) {
    return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 |
           std::uint32_t{bytes[at + 2]} << 8 | std::uint32_t{bytes[at + 3]};
}

// The rasteriser trusts the file's table directory, so a file whose directory points past its end is
// refused here, before the rasteriser reads it. The tables themselves are trusted: fonts come from the
// system's font packages. Gives the problem, or nullptr with the font's offset in the file.
const char* DirectoryProblem(const std::vector<unsigned char>& bytes, std::size_t& offset) {
    constexpr std::size_t kHeader = 12;       // version, table count and search hints
    constexpr std::size_t kTableRecord = 16;  // tag, checksum, offset, length
    // The four extra bytes cover the first font's offset, which a font collection stores right
    // after its 12-byte header and the next call reads.
    if (bytes.size() < kHeader + 4) return "too short to be a font";
    const int found = stbtt_GetFontOffsetForIndex(bytes.data(), 0);
    if (found < 0) return "not a TrueType or OpenType font";
    offset = static_cast<std::size_t>(found);
    if (offset + kHeader > bytes.size()) return "the font lies past the end of the file";
    const std::size_t tables = std::size_t{bytes[offset + 4]} << 8 | bytes[offset + 5];
    // With the font at offset 0 and 17 tables, the directory needs 12 + 17 * 16 = 284 bytes.
    // Passing this keeps the record reads below inside the file.
    if (offset + kHeader + tables * kTableRecord > bytes.size()) return "its table directory is cut short";
    for (std::size_t i = 0; i < tables; ++i) {
        const std::size_t record = offset + kHeader + i * kTableRecord;
        const std::uint64_t start = ReadU32(bytes, record + 8);
        const std::uint64_t length = ReadU32(bytes, record + 12);
        // Both values are 32-bit in the file but added as 64-bit, so a huge offset plus a length
        // cannot wrap round to a small sum and pass.
        if (start + length > bytes.size()) return "a table lies past the end of the file";
    }
    return nullptr;
}

std::uint32_t NextFaceId() {
    static std::uint32_t last = 0;
    return ++last;
}

}  // namespace

FontFace::FontFace(std::string path, std::vector<unsigned char> bytes)
    : path(std::move(path)),
      bytes(std::move(bytes)),
      info(std::make_unique<stbtt_fontinfo>()),
      id(NextFaceId()) {}

FontFace::~FontFace() = default;

std::unique_ptr<FontFace> FontFace::Load(const std::string& path) {
    auto fail = [&](std::string_view problem) {
        Log::Error("font \"" + path + "\": " + std::string(problem));
        return std::unique_ptr<FontFace>();
    };
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return fail("cannot open the file");
    // The file was opened at its end, so tellg gives its size; a failed tellg gives -1, which
    // becomes an empty buffer.
    std::vector<unsigned char> bytes(static_cast<std::size_t>(std::max<std::streamoff>(in.tellg(), 0)));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        return fail("cannot read the file");
    std::size_t offset = 0;
    if (const char* problem = DirectoryProblem(bytes, offset)) return fail(problem);

    // The bytes move into the face before stbtt_InitFont, because the font info keeps a pointer to
    // them; they must not be resized or replaced afterwards.
    std::unique_ptr<FontFace> face(new FontFace(path, std::move(bytes)));
    if (stbtt_InitFont(face->info.get(), face->bytes.data(), static_cast<int>(offset)) == 0)
        return fail("a table the rasteriser needs is missing");
    stbtt_GetFontVMetrics(face->info.get(), &face->ascent, &face->descent, &face->lineGap);
    // ScaleForPixelHeight divides by this difference, so a face without a positive height is
    // turned away here.
    if (face->ascent - face->descent <= 0) return fail("its ascent and descent give no height");
    return face;
}

int FontFace::GlyphIndex(char32_t codePoint) const {
    return stbtt_FindGlyphIndex(info.get(), static_cast<int>(codePoint));
}

float FontFace::ScaleForPixelHeight(float pixels) const {
    // With an ascent of 1900 and a descent of -500, 24 pixels give 24 / 2400 = 0.01 pixels per
    // font unit.
    return pixels / static_cast<float>(ascent - descent);
}

int FontFace::Advance(int glyph) const {
    int advance = 0;
    int leftBearing = 0;
    stbtt_GetGlyphHMetrics(info.get(), glyph, &advance, &leftBearing);
    return advance;
}

int FontFace::Kerning(int left, int right) const {
    return stbtt_GetGlyphKernAdvance(info.get(), left, right);
}

GlyphBitmapBox FontFace::BitmapBox(int glyph, float scale) const {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    stbtt_GetGlyphBitmapBox(info.get(), glyph, scale, scale, &x0, &y0, &x1, &y1);
    return {x0, y0, x1 - x0, y1 - y0};
}

// The box has to come from BitmapBox with the same glyph and scale, and `out` needs room for its
// rows at `stride` bytes apart.
void FontFace::Rasterize(int glyph, float scale, const GlyphBitmapBox& box, std::uint8_t* out,
                         int stride) const {
    if (box.Empty()) return;
    stbtt_MakeGlyphBitmap(info.get(), out, box.width, box.height, stride, scale, scale, glyph);
}

}  // namespace bt
