// The XML reader; what it reads must also write and read back.
#include <cstdlib>

#include "platform/xml/XmlParser.h"
#include "platform/xml/XmlWriter.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    bt::XmlParseResult read = bt::ParseXml(AsText(data, size));
    if (!read.document) return 0;
    const std::string written = bt::WriteXml(*read.document);
    if (!bt::ParseXml(written).document) std::abort();
    return 0;
}
