#pragma once
// A small XML tree for the game's data files: elements with ordered attributes, child elements,
// text and comments. Elements are owned by their parent, so a pointer to one stays good until it
// is removed, whatever else is added or removed around it.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace bt {

class XmlElement;

struct XmlAttribute {
    std::string name;
    std::string value;
};

struct XmlText {
    std::string value;
};

struct XmlComment {
    std::string value;
};

using XmlNode = std::variant<std::unique_ptr<XmlElement>, XmlText, XmlComment>;

class XmlElement {
public:
    explicit XmlElement(std::string name) : name(std::move(name)) {}

    const std::string& Name() const { return name; }

    // Attributes keep the order they were first set in; setting one again keeps its place.
    const std::vector<XmlAttribute>& Attributes() const { return attributes; }
    bool HasAttribute(std::string_view attributeName) const;
    // Empty when there is no such attribute.
    std::string_view Attribute(std::string_view attributeName) const;
    void SetAttribute(std::string_view attributeName, std::string_view value);
    bool RemoveAttribute(std::string_view attributeName);

    // Child elements, text and comments in document order.
    const std::vector<XmlNode>& Nodes() const { return nodes; }
    XmlElement* FirstChild(std::string_view childName);
    const XmlElement* FirstChild(std::string_view childName) const;
    // An empty name lists every child element. The list is a snapshot: removing one of the listed
    // children while walking it is safe.
    std::vector<XmlElement*> Children(std::string_view childName = {});
    std::vector<const XmlElement*> Children(std::string_view childName = {}) const;

    XmlElement& AddChild(std::string childName);
    // By identity; false when `child` is not a direct child of this element.
    bool RemoveChild(const XmlElement& child);
    // Returns how many were removed.
    int RemoveChildren(std::string_view childName);
    void AddComment(std::string text);

    // The element's own text pieces joined; text inside child elements is not part of it.
    std::string Text() const;
    // Replaces the element's own text with one piece, ahead of its children; children stay.
    void SetText(std::string_view text);
    // A text piece after everything the element holds so far, for mixed content.
    void AddText(std::string text);

private:
    std::string name;
    std::vector<XmlAttribute> attributes;
    std::vector<XmlNode> nodes;
};

struct XmlDeclaration {
    std::string version = "1.0";
    std::string encoding;    // empty: left out
    std::string standalone;  // "yes", "no" or empty: left out
};

// Comments may sit before and after the root; there is at most one root element.
class XmlDocument {
public:
    const std::optional<XmlDeclaration>& Declaration() const { return declaration; }
    void SetDeclaration(XmlDeclaration value) { declaration = std::move(value); }

    XmlElement* Root();
    const XmlElement* Root() const;
    // A new, empty root in place of the old one.
    XmlElement& SetRoot(std::string name);
    void AddComment(std::string text);
    const std::vector<XmlNode>& Nodes() const { return nodes; }

private:
    std::optional<XmlDeclaration> declaration;
    std::vector<XmlNode> nodes;  // comments and the root only
};

}  // namespace bt
