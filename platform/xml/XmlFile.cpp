/*
 * Moves XML documents between disk and memory, leaving the syntax to ParseXml and WriteXml and
 * turning their failures and those of the streams into log lines.
 */
#include "platform/xml/XmlFile.h"

#include <fstream>
#include <sstream>

#include "platform/log/Log.h"
#include "platform/xml/XmlParser.h"
#include "platform/xml/XmlWriter.h"

namespace bt {

std::optional<XmlDocument> LoadXmlFile(const std::string& path) {
    // Binary mode keeps the bytes as they are, so line ends reach the parser unchanged.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("XML: cannot read '" + path + "'");
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    XmlParseResult parsed = ParseXml(text.str());
    if (!parsed.document) {
        const XmlParseError& e = parsed.error;
        Log::Error("XML: " + path + ":" + std::to_string(e.line) + ":" + std::to_string(e.column) + ": " +
                   e.message);
    }
    return std::move(parsed.document);
}

bool SaveXmlFile(const XmlDocument& document, const std::string& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << WriteXml(document);
    // Closing flushes the buffer, so a write that fails late still shows in the test below.
    out.close();
    if (!out) {
        Log::Error("XML: cannot write '" + path + "'");
        return false;
    }
    return true;
}

}  // namespace bt
