#pragma once
// XML documents on disk. Problems are logged as errors naming the file (with line and column for
// malformed text) and come back as an empty result; nothing throws.
#include <optional>
#include <string>

#include "platform/xml/XmlDocument.h"

namespace bt {

std::optional<XmlDocument> LoadXmlFile(const std::string& path);
// Replaces the file's content; false when it could not be written.
bool SaveXmlFile(const XmlDocument& document, const std::string& path);

}  // namespace bt
