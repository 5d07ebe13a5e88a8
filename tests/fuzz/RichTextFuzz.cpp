// Rich-text markup: <color> and <size> tags, nested, broken or endless.
#include <vector>

#include "platform/text/RichText.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static std::vector<bt::RichLetter> letters;
    bt::ParseRichText(AsText(data, size), bt::Color::White(), 24.0f, letters);
    return 0;
}
