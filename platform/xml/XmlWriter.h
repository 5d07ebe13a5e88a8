#pragma once
// Writes an XmlDocument as indented XML text (two spaces a level), beginning with the
// declaration when the document has one. An element holding only text keeps it on its own line,
// exactly; in mixed content each text piece gets a line of its own, so reading it back trims it.
#include <string>

#include "platform/xml/XmlDocument.h"

namespace bt {

std::string WriteXml(const XmlDocument& document);

}  // namespace bt
