#include "platform/parse/ReadLimits.h"

namespace bt {

std::string Excerpt(std::string_view text) {
    if (text.size() <= kMaxExcerptLength) return std::string(text);
    std::size_t cut = kMaxExcerptLength;
    // Never split a UTF-8 sequence: continuation bytes look like 10xxxxxx.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return std::string(text.substr(0, cut)) + "... (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace bt
