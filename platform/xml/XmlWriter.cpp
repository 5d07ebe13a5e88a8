/*
 * Builds the text by appending to one string while walking the document depth first. WriteXml puts
 * the declaration first and gives each top-level node to AppendNode, which indents it and picks a
 * form by the node's kind. Elements come back to AppendNode for their children, one level deeper,
 * unless they hold nothing but text. Every node ends its own line, so no caller adds separators.
 */
#include "platform/xml/XmlWriter.h"

#include <algorithm>
#include <string_view>

namespace bt {

namespace {

// A reader turns a literal line feed or tab in an attribute into a space, and a carriage return
// anywhere into a line feed, so these go out as character references. Going byte by byte is fine
// for UTF-8: the bytes of a longer character never equal an ASCII one.
void AppendEscaped(std::string& out, std::string_view value, bool inAttribute) {
    for (char c : value) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '\r':
                out += "&#13;";
                break;
            case '"':
                out += inAttribute ? "&quot;" : "\"";
                break;
            case '\n':
                out += inAttribute ? "&#10;" : "\n";
                break;
            case '\t':
                out += inAttribute ? "&#9;" : "\t";
                break;
            default:
                out += c;
        }
    }
}

// A comment cannot hold "--" nor end in "-"; a space between the dashes keeps the words readable.
void AppendComment(std::string& out, std::string_view comment) {
    out += "<!--";
    for (std::size_t i = 0; i < comment.size(); ++i) {
        out += comment[i];
        // "a--b-" comes out as "a- -b- ", so the closing mark never follows a dash directly.
        if (comment[i] == '-' && (i + 1 == comment.size() || comment[i + 1] == '-')) out += ' ';
    }
    out += "-->\n";
}

void AppendIndent(std::string& out, int depth) {
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
}

// Declared ahead because AppendElement and AppendNode call each other.
void AppendNode(std::string& out, const XmlNode& node, int depth);

// The caller has already written the indent of the opening tag; only the closing tag's indent is
// written here.
void AppendElement(std::string& out, const XmlElement& element, int depth) {
    out += '<';
    out += element.Name();
    for (const XmlAttribute& attribute : element.Attributes()) {
        out += ' ';
        out += attribute.name;
        out += "=\"";
        AppendEscaped(out, attribute.value, true);
        out += '"';
    }
    const auto& nodes = element.Nodes();
    if (nodes.empty()) {
        out += " />\n";
        return;
    }
    // The list is not empty here; all_of would also be true for an empty one. No line break or
    // indent goes around the text, since in a text-only element it would be read back as content.
    if (std::all_of(nodes.begin(), nodes.end(), [](const XmlNode& n) { return std::holds_alternative<XmlText>(n); })) {
        out += '>';
        for (const XmlNode& node : nodes) AppendEscaped(out, std::get<XmlText>(node).value, false);
    } else {
        out += ">\n";
        for (const XmlNode& node : nodes) AppendNode(out, node, depth + 1);
        AppendIndent(out, depth);
    }
    out += "</";
    out += element.Name();
    out += ">\n";
}

void AppendNode(std::string& out, const XmlNode& node, int depth) {
    AppendIndent(out, depth);
    if (const auto* element = std::get_if<std::unique_ptr<XmlElement>>(&node)) {
        AppendElement(out, **element, depth);
    } else if (const auto* text = std::get_if<XmlText>(&node)) {
        AppendEscaped(out, text->value, false);
        out += '\n';
    } else {
        AppendComment(out, std::get<XmlComment>(node).value);
    }
}

}  // namespace

std::string WriteXml(const XmlDocument& document) {
    std::string out;
    if (const auto& declaration = document.Declaration()) {
        out += "<?xml version=\"" + declaration->version + '"';
        if (!declaration->encoding.empty()) out += " encoding=\"" + declaration->encoding + '"';
        if (!declaration->standalone.empty()) out += " standalone=\"" + declaration->standalone + '"';
        out += "?>\n";
    }
    for (const XmlNode& node : document.Nodes()) AppendNode(out, node, 0);
    return out;
}

}  // namespace bt
