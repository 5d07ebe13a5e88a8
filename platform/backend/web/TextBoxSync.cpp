#include "platform/backend/web/TextBoxSync.h"

#include <algorithm>

namespace bt::web {

namespace {

bool ContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

bool TextBoxSync::Step(std::string_view boxValue, Input& input) {
    const std::size_t shortest = std::min(sent.size(), boxValue.size());
    std::size_t agree = 0;
    while (agree < shortest && sent[agree] == boxValue[agree]) ++agree;
    // Agreement ends on a whole character: a character that differs in its last byte goes entirely.
    while (agree > 0 && agree < sent.size() && ContinuationByte(sent[agree])) --agree;
    if (agree < sent.size()) {
        for (std::size_t i = agree; i < sent.size(); ++i) {
            if (ContinuationByte(sent[i])) continue;
            input.KeyPress(Key::Backspace);
            input.KeyRelease(Key::Backspace);
        }
        sent.resize(agree);
        // The rest, if any, is typed next frame, after the field has taken these keys.
        return sent.size() == boxValue.size();
    }
    if (boxValue.size() > sent.size()) {
        input.TypeText(boxValue.substr(sent.size()));
        sent.append(boxValue.substr(sent.size()));
    }
    return true;
}

}  // namespace bt::web
