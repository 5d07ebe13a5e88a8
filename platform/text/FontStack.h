#pragma once
// The faces text is drawn with, in order of preference: each character comes from the first face that
// has it, so a Latin face can lead and a CJK face fill in. Line metrics come from the first face.
#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/text/FontFace.h"

namespace bt {

struct ResolvedGlyph {
    const FontFace* face = nullptr;  // null only when the stack has no face at all
    int glyph = 0;
    bool missing = true;  // no face has the character; the glyph is the first face's missing-glyph box
};

class FontStack {
public:
    static constexpr std::string_view UiFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    static constexpr std::string_view CjkFallbackPath =
        "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf";

    // The game's fonts: the UI font, then the CJK fallback. Loaded on the first call and kept for the
    // process; a file that cannot be loaded is logged once and left out, and when none can be, that
    // is said once and text draws nothing. Call it at start-up so the files are not read inside a frame.
    static const FontStack& Default();

    // Loads the files in order, leaving out (FontFace::Load logs them) those that cannot be loaded.
    static FontStack FromFiles(std::initializer_list<std::string_view> paths);

    void Add(std::unique_ptr<FontFace> face);
    bool Empty() const { return faces.empty(); }
    int FaceCount() const { return static_cast<int>(faces.size()); }
    const FontFace& Face(int index) const { return *faces[static_cast<std::size_t>(index)]; }
    // Null when the stack is empty.
    const FontFace* Primary() const { return faces.empty() ? nullptr : faces.front().get(); }

    ResolvedGlyph Resolve(char32_t codePoint) const;

private:
    std::vector<std::unique_ptr<FontFace>> faces;
};

}  // namespace bt
