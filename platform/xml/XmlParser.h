#pragma once
// Reads XML text in UTF-8 into an XmlDocument. Never throws: a malformed text gives no document
// and the first problem found, with its line and column (columns count characters, from 1).
//
// Whitespace between tags is layout, not content: in an element that holds child elements or
// comments, each text piece is trimmed and dropped when nothing is left. An element holding only
// text keeps it exactly. CDATA becomes plain text; processing instructions other than the
// declaration are skipped; DOCTYPE is refused.
#include <optional>
#include <string>
#include <string_view>

#include "platform/xml/XmlDocument.h"

namespace bt {

struct XmlParseError {
    int line = 0;
    int column = 0;
    std::string message;
};

struct XmlParseResult {
    std::optional<XmlDocument> document;  // empty when the text is malformed
    XmlParseError error;                  // set only when there is no document
};

XmlParseResult ParseXml(std::string_view text);

// XML's whitespace: space, tab, line feed and carriage return.
constexpr bool IsXmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

}  // namespace bt
