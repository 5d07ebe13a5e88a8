/*
 * Implements lookup and editing of the XML tree. An element keeps its child elements, text and
 * comments in one list of variants, which preserves document order; searches walk that list and
 * pick out the kind they need through ElementOf. Child elements sit behind unique_ptr, so the list
 * can grow or shift without moving them, and erasing a node frees the whole subtree below it.
 * Lookups that come in const and non-const forms share the const one.
 */
#include "platform/xml/XmlDocument.h"

#include <algorithm>
#include <utility>

namespace bt {

namespace {

// Gives nullptr for text and comments, so callers can filter nodes with one test.
const XmlElement* ElementOf(const XmlNode& node) {
    const auto* owned = std::get_if<std::unique_ptr<XmlElement>>(&node);
    return owned ? owned->get() : nullptr;
}

}  // namespace

bool XmlElement::HasAttribute(std::string_view attributeName) const {
    return std::any_of(attributes.begin(), attributes.end(), [&](const XmlAttribute& a) { return a.name == attributeName; });
}

// The view points into the stored value, so it must not be used after that attribute is changed or
// removed. A missing attribute and one set to an empty value look the same here; HasAttribute
// tells them apart.
std::string_view XmlElement::Attribute(std::string_view attributeName) const {
    for (const XmlAttribute& a : attributes)
        if (a.name == attributeName) return a.value;
    return {};
}

void XmlElement::SetAttribute(std::string_view attributeName, std::string_view value) {
    for (XmlAttribute& a : attributes) {
        if (a.name == attributeName) {
            a.value = value;
            return;
        }
    }
    attributes.push_back({std::string(attributeName), std::string(value)});
}

bool XmlElement::RemoveAttribute(std::string_view attributeName) {
    return std::erase_if(attributes, [&](const XmlAttribute& a) { return a.name == attributeName; }) > 0;
}

const XmlElement* XmlElement::FirstChild(std::string_view childName) const {
    for (const XmlNode& node : nodes)
        if (const XmlElement* child = ElementOf(node); child && child->name == childName) return child;
    return nullptr;
}

XmlElement* XmlElement::FirstChild(std::string_view childName) {
    // The cast is sound because this overload runs on a non-const element, whose children are not
    // const either.
    return const_cast<XmlElement*>(std::as_const(*this).FirstChild(childName));
}

// Direct children only; deeper descendants are not searched.
std::vector<const XmlElement*> XmlElement::Children(std::string_view childName) const {
    std::vector<const XmlElement*> found;
    for (const XmlNode& node : nodes)
        if (const XmlElement* child = ElementOf(node);
            child && (childName.empty() || child->name == childName))
            found.push_back(child);
    return found;
}

std::vector<XmlElement*> XmlElement::Children(std::string_view childName) {
    std::vector<XmlElement*> found;
    for (const XmlElement* child : std::as_const(*this).Children(childName))
        found.push_back(const_cast<XmlElement*>(child));
    return found;
}

XmlElement& XmlElement::AddChild(std::string childName) {
    // The reference returned is to the element on the heap, so it outlasts later growth of
    // `nodes`.
    auto& owned = std::get<std::unique_ptr<XmlElement>>(
        nodes.emplace_back(std::make_unique<XmlElement>(std::move(childName))));
    return *owned;
}

bool XmlElement::RemoveChild(const XmlElement& child) {
    // Compares addresses, so a sibling with the same name and content stays. `child` is destroyed
    // here and must not be used after a true result.
    return std::erase_if(nodes, [&](const XmlNode& node) { return ElementOf(node) == &child; }) > 0;
}

// Unlike Children, an empty name is no wildcard here: it is compared like any other.
int XmlElement::RemoveChildren(std::string_view childName) {
    return static_cast<int>(std::erase_if(nodes, [&](const XmlNode& node) {
        const XmlElement* child = ElementOf(node);
        return child && child->name == childName;
    }));
}

void XmlElement::AddComment(std::string text) {
    nodes.emplace_back(XmlComment{std::move(text)});
}

std::string XmlElement::Text() const {
    std::string joined;
    for (const XmlNode& node : nodes)
        if (const auto* text = std::get_if<XmlText>(&node)) joined += text->value;
    return joined;
}

void XmlElement::SetText(std::string_view text) {
    std::erase_if(nodes, [](const XmlNode& node) { return std::holds_alternative<XmlText>(node); });
    // An empty text leaves no piece at all, so Nodes() does not show an empty one.
    if (!text.empty()) nodes.emplace(nodes.begin(), XmlText{std::string(text)});
}

void XmlElement::AddText(std::string text) {
    nodes.emplace_back(XmlText{std::move(text)});
}

const XmlElement* XmlDocument::Root() const {
    for (const XmlNode& node : nodes)
        if (const XmlElement* root = ElementOf(node)) return root;
    return nullptr;
}

XmlElement* XmlDocument::Root() {
    return const_cast<XmlElement*>(std::as_const(*this).Root());
}

XmlElement& XmlDocument::SetRoot(std::string name) {
    auto fresh = std::make_unique<XmlElement>(std::move(name));
    // Taken before the pointer is moved into the list; the element itself stays where it is.
    XmlElement& root = *fresh;
    auto old = std::find_if(nodes.begin(), nodes.end(), [](const XmlNode& node) { return ElementOf(node) != nullptr; });
    // The new root takes the old one's slot, so comments before and after it keep their side.
    // Pointers into the old tree end here.
    if (old != nodes.end())
        *old = std::move(fresh);
    else
        nodes.emplace_back(std::move(fresh));
    return root;
}

void XmlDocument::AddComment(std::string text) {
    nodes.emplace_back(XmlComment{std::move(text)});
}

}  // namespace bt
