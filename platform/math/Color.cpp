/*
 * Converts colours between float channels, bytes and hex text; both hex directions go through
 * Color32, so the text carries 8 bits a channel.
 */
#include "platform/math/Color.h"

namespace bt {

namespace {

std::uint8_t ToByte(float channel) {
    // Clamping first keeps the result within a byte. A channel of 0.5 gives 127.5, which rounds to
    // the even 128.
    return static_cast<std::uint8_t>(Math::RoundToInt(Math::Clamp01(channel) * 255.0f));
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

Color32 Color::ToColor32() const {
    return {ToByte(r), ToByte(g), ToByte(b), ToByte(a)};
}

std::string Color::ToHexRGB() const {
    constexpr char kDigits[] = "0123456789ABCDEF";
    const Color32 c = ToColor32();
    std::string text(6, '0');
    const std::uint8_t channels[3] = {c.r, c.g, c.b};
    for (int i = 0; i < 3; ++i) {
        // High digit first: 235 is 14 * 16 + 11, written "EB".
        text[i * 2] = kDigits[channels[i] >> 4];
        text[i * 2 + 1] = kDigits[channels[i] & 0xF];
    }
    return text;
}

bool Color::FromHex(std::string_view text, Color& out) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return false;
    // Alpha starts at 255, so six digits give an opaque colour: "FF8000" fills only the first
    // three bytes, with 255, 128 and 0.
    std::uint8_t bytes[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < text.size() / 2; ++i) {
        const int high = HexDigit(text[i * 2]);
        const int low = HexDigit(text[i * 2 + 1]);
        if (high < 0 || low < 0) return false;
        bytes[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    out = Color32{bytes[0], bytes[1], bytes[2], bytes[3]}.ToColor();
    return true;
}

}  // namespace bt
