/*
 * Finds the size of an SVG picture from its root tag alone, without parsing the rest of the
 * document, and caches the outcome by file. Load and Check share ReadPicture, which asks the asset
 * database for the file, reads it and calls ReadSvgSize; Load logs a failure, while Check hands it
 * back as text and also tries the plugged raster reader. Failures are cached like successes, so a
 * bad file is not read again until the statics are reset.
 */
#include "platform/ui/Picture.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "platform/assets/AssetDatabase.h"
#include "platform/core/Statics.h"
#include "platform/log/Log.h"
#include "platform/parse/ReadLimits.h"
#include "platform/xml/XmlParser.h"

namespace bt {
namespace {

struct PictureCache {
    std::map<std::string, std::shared_ptr<const Picture>, std::less<>> loaded;
    std::map<std::string, std::string, std::less<>> failed;  // file -> why
    bool resetRegistered = false;
};

PictureCache& Cache() {
    static PictureCache cache;
    // A statics reset drops its callbacks once run, so the reset re-arms on the next use.
    if (!cache.resetRegistered) {
        cache.resetRegistered = true;
        Statics::OnReset([] {
            // Pictures already handed out live on through their shared pointers; a later load
            // reads the file afresh and makes a new object.
            cache.loaded.clear();
            cache.failed.clear();
            cache.resetRegistered = false;
        });
    }
    return cache;
}

// The text between '<' and '>' of the first element, past declarations, comments and the doctype.
bool FindRootTag(std::string_view svg, std::string_view& tag) {
    size_t pos = 0;
    while ((pos = svg.find('<', pos)) != std::string_view::npos) {
        const std::string_view rest = svg.substr(pos);
        // Stays npos when the declaration or comment is never closed, and the search then gives
        // up.
        size_t skipTo = std::string_view::npos;
        if (rest.starts_with("<?")) {
            skipTo = svg.find("?>", pos);
            if (skipTo != std::string_view::npos) skipTo += 2;
        } else if (rest.starts_with("<!--")) {
            skipTo = svg.find("-->", pos);
            if (skipTo != std::string_view::npos) skipTo += 3;
        } else if (rest.starts_with("<!")) {
            // A doctype with declarations in brackets needs no nesting here: in `<!DOCTYPE svg
            // [<!ENTITY a "b">]>` the skip ends at the first '>', and the search goes on to the
            // next '<'.
            skipTo = svg.find('>', pos);
            if (skipTo != std::string_view::npos) skipTo += 1;
        } else {
            // Holds the open quote character, so a '>' inside an attribute value, as in `<svg
            // id="a>b" width="8">`, does not end the tag.
            char quote = 0;
            for (size_t end = pos + 1; end < svg.size(); ++end) {
                const char c = svg[end];
                if (quote) {
                    if (c == quote) quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '>') {
                    tag = svg.substr(pos + 1, end - pos - 1);
                    return true;
                }
            }
            return false;
        }
        if (skipTo == std::string_view::npos) return false;
        pos = skipTo;
    }
    return false;
}

// Steps through the name="value" pairs and compares whole names, so `stroke-width` is not taken
// for `width`. Values are jumped over as a unit, and the first match wins. The result is a view
// into the tag, valid as long as the SVG text is.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
    size_t pos = 0;
    while (pos < tag.size()) {
        while (pos < tag.size() && IsXmlSpace(tag[pos])) ++pos;
        const size_t nameStart = pos;
        while (pos < tag.size() && !IsXmlSpace(tag[pos]) && tag[pos] != '=') ++pos;
        const std::string_view attributeName = tag.substr(nameStart, pos - nameStart);
        while (pos < tag.size() && IsXmlSpace(tag[pos])) ++pos;
        // A word without '=' is passed over, such as the '/' of a self-closing tag.
        if (pos >= tag.size() || tag[pos] != '=') continue;
        ++pos;
        while (pos < tag.size() && IsXmlSpace(tag[pos])) ++pos;
        // A value without quotes ends the scan, even if the wanted attribute would come later.
        if (pos >= tag.size() || (tag[pos] != '"' && tag[pos] != '\'')) return std::nullopt;
        const char quote = tag[pos++];
        const size_t valueEnd = tag.find(quote, pos);
        if (valueEnd == std::string_view::npos) return std::nullopt;
        if (attributeName == name) return tag.substr(pos, valueEnd - pos);
        pos = valueEnd + 1;
    }
    return std::nullopt;
}

// A length in user units ("64" or "64px"); an absent attribute, percentages and other units count as
// none. An out parameter, not an optional: g++ -O3 takes an engaged optional<float> for uninitialised.
bool Length(std::optional<std::string_view> text, float& length) {
    if (!text) return false;
    // strtof needs a terminating zero, which a view into the middle of the text does not have.
    const std::string copy(*text);
    char* end = nullptr;
    const float value = std::strtof(copy.c_str(), &end);
    if (end == copy.c_str()) return false;
    std::string_view unit(end);
    while (!unit.empty() && IsXmlSpace(unit.back())) unit.remove_suffix(1);
    // "64px" leaves "px" and "64 " leaves nothing after the trim, so both pass; "50%" and "64 px"
    // fail. `length` is untouched on failure.
    if (!unit.empty() && unit != "px") return false;
    length = value;
    return true;
}

// Takes four numbers separated by spaces or commas: "0 0 24 12" gives 24x12. The first two must be
// there but do not affect the size, and text after the fourth is ignored.
bool ViewBoxSize(std::string_view text, Vector2& size) {
    const std::string copy(text);
    const char* cursor = copy.c_str();
    float values[4];
    for (float& value : values) {
        while (*cursor == ',' || IsXmlSpace(*cursor)) ++cursor;
        char* end = nullptr;
        value = std::strtof(cursor, &end);
        if (end == cursor) return false;
        cursor = end;
    }
    size = {values[2], values[3]};
    return true;
}

}  // namespace

// Width and height win when both are usable; otherwise the viewBox supplies what is missing.
// `problem` is set on failure, and `size` may already be overwritten when the last check is the
// one that fails.
bool Picture::ReadSvgSize(std::string_view svg, Vector2& size, std::string& problem) {
    std::string_view tag;
    if (!FindRootTag(svg, tag)) {
        problem = "no root element";
        return false;
    }
    size_t nameEnd = 0;
    while (nameEnd < tag.size() && !IsXmlSpace(tag[nameEnd]) && tag[nameEnd] != '/') ++nameEnd;
    const std::string_view name = tag.substr(0, nameEnd);
    // A namespace prefix is accepted, as in `<x:svg>`.
    if (name != "svg" && !name.ends_with(":svg")) {
        problem = "the root element is <" + Excerpt(name) + ">, not <svg>";
        return false;
    }
    const std::string_view attributes = tag.substr(nameEnd);
    float width = 0.0f;
    float height = 0.0f;
    const bool hasWidth = Length(Attribute(attributes, "width"), width);
    const bool hasHeight = Length(Attribute(attributes, "height"), height);
    Vector2 box;
    const auto boxText = Attribute(attributes, "viewBox");
    // The box must be positive because its sides are divisors below.
    const bool hasBox = boxText && ViewBoxSize(*boxText, box) && box.x > 0 && box.y > 0;

    // With the viewBox "0 0 24 12", a width of 48 alone gives 48x24 and a height of 48 alone gives
    // 96x48. A width and height of "100%" count as absent, leaving 24x12.
    if (hasWidth && hasHeight)
        size = {width, height};
    else if (hasBox && hasWidth)
        size = {width, width * box.y / box.x};
    else if (hasBox && hasHeight)
        size = {height * box.x / box.y, height};
    else if (hasBox)
        size = box;
    else {
        problem = "<svg> has no pixel width and height and no viewBox";
        return false;
    }
    // Written as comparisons that NaN fails, so no garbage size passes.
    if (!(size.x > 0 && size.y > 0 && std::isfinite(size.x) && std::isfinite(size.y))) {
        problem = "<svg> has a size that is not a positive finite number";
        return false;
    }
    return true;
}

namespace {

// The picture, cached, or nullptr with `problem` naming the file and what is wrong with it.
std::shared_ptr<const Picture> ReadPicture(std::string_view assetPath, std::string& problem) {
    const AssetDatabase* assets = AssetDatabase::Current();
    // Not cached as a failure: there is no file name to store it under, and a database may be
    // there on the next call.
    if (!assets) {
        problem = "no asset database to load it from";
        return nullptr;
    }
    const std::string file = assets->FileFor(assetPath, ".svg");
    PictureCache& cache = Cache();
    if (auto it = cache.loaded.find(file); it != cache.loaded.end()) return it->second;
    auto fail = [&](std::string why) -> std::shared_ptr<const Picture> {
        // The message is built before `why` is moved into the cache. What is cached is the bare
        // reason, so repeating it from there does not add the file name twice.
        problem = "(" + file + "): " + why;
        cache.failed.emplace(file, std::move(why));
        return nullptr;
    };
    // The cached reason goes through `fail` again to fill `problem`; its emplace finds the key
    // taken and changes nothing.
    if (auto it = cache.failed.find(file); it != cache.failed.end()) return fail(it->second);

    std::ifstream in(file, std::ios::binary);
    if (!in) return fail("cannot open the file");
    std::ostringstream text;
    text << in.rdbuf();
    auto picture = std::make_shared<Picture>();
    std::string why;
    if (!Picture::ReadSvgSize(text.str(), picture->size, why)) return fail(why);
    picture->assetPath = std::string(assetPath);
    picture->file = file;
    picture->rasterFile = assets->RasterFileFor(assetPath);
    cache.loaded.emplace(file, picture);
    return picture;
}

// Returned by reference so that SetRasterReader can assign through it; null means none is plugged
// in.
Picture::RasterReader& PluggedRasterReader() {
    static Picture::RasterReader reader = nullptr;
    return reader;
}

}  // namespace

std::shared_ptr<const Picture> Picture::Load(std::string_view assetPath, std::string_view user) {
    std::string problem;
    std::shared_ptr<const Picture> picture = ReadPicture(assetPath, problem);
    if (!picture) {
        const std::string who = user.empty() ? std::string() : std::string(user) + ": ";
        // A problem that starts with the file in brackets follows the picture name after a space,
        // any other after a colon.
        const char* gap = problem.starts_with("(") ? " " : ": ";
        Log::Error(who + "picture \"" + std::string(assetPath) + "\"" + gap + problem);
    }
    return picture;
}

bool Picture::Check(std::string_view assetPath, std::string& problem) {
    std::shared_ptr<const Picture> picture = ReadPicture(assetPath, problem);
    if (!picture) return false;
    std::string why;
    // Without a reader the SVG alone decides. The reader's verdict is not cached, so it runs on
    // each check, and a picture it rejects can still be loaded.
    if (RasterReader reader = PluggedRasterReader(); reader && !reader(*picture, why)) {
        problem = "(" + picture->file + "): its rasterised image \"" + picture->rasterFile + "\" is unusable: " + why;
        return false;
    }
    return true;
}

void Picture::SetRasterReader(RasterReader reader) { PluggedRasterReader() = reader; }

}  // namespace bt
