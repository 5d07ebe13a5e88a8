/*
 * Holds the faces in the order they were added and asks each in turn for a character, settling for
 * the first face's glyph 0 when none has it.
 */
#include "platform/text/FontStack.h"

#include <string>
#include <utility>

#include "platform/log/Log.h"

namespace bt {

const FontStack& FontStack::Default() {
    static const FontStack stack = [] {
        FontStack loaded = FromFiles({UiFontPath, CjkFallbackPath});
        if (loaded.Empty()) Log::Error("text: no font could be loaded, so no text is drawn");
        return loaded;
    }();
    return stack;
}

FontStack FontStack::FromFiles(std::initializer_list<std::string_view> paths) {
    FontStack stack;
    for (std::string_view path : paths) stack.Add(FontFace::Load(std::string(path)));
    return stack;
}

void FontStack::Add(std::unique_ptr<FontFace> face) {
    // A failed load arrives as null and is dropped here, so Resolve and Primary can use each
    // stored face without checking it.
    if (face) faces.push_back(std::move(face));
}

ResolvedGlyph FontStack::Resolve(char32_t codePoint) const {
    for (const auto& face : faces)
        if (const int glyph = face->GlyphIndex(codePoint); glyph != 0) return {face.get(), glyph, false};
    return {Primary(), 0, true};
}

}  // namespace bt
