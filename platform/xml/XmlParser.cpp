/*
 * Parses XML text in one forward pass into an XmlDocument, or stops at the first error with its
 * line and column. Run checks the characters of the whole text, reads an optional declaration,
 * then lets Body loop over the rest, with `pos` as the shared cursor. `open` is the stack of
 * unclosed elements: StartTag pushes, EndTag pops, and its top receives new content. Text gathers
 * in `pending` until a tag or comment makes FlushText store it. Steps return false after Fail has
 * recorded the error, and callers pass that straight up.
 */
#include "platform/xml/XmlParser.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "platform/parse/ReadLimits.h"

namespace bt {

namespace {

// Bytes from 0x80 up count as name characters, so names in any script pass without being decoded.
// CheckCharacters has already established that they form valid UTF-8.
bool IsNameStart(char c) {
    auto u = static_cast<unsigned char>(c);
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || u >= 0x80;
}

bool IsNameChar(char c) {
    return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// Folds ASCII letters alone and does not depend on the locale.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && IsXmlSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsXmlSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Expects a code that passed IsXmlChar. U+20AC takes the three-byte branch: 0xE0 | 2, 0x80 | 2 and
// 0x80 | 0x2C give E2 82 AC.
void AppendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Length of the UTF-8 sequence starting at `at`, or 0 when it is malformed: overlong forms,
// surrogates and code points past U+10FFFF included.
std::size_t Utf8Length(std::string_view s, std::size_t at) {
    // Reads past the end yield 0, which no continuation test accepts, so a sequence cut off by the
    // end of the text counts as malformed.
    auto byte = [&](std::size_t i) { return i < s.size() ? static_cast<unsigned char>(s[i]) : 0u; };
    unsigned lead = byte(at);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned low = 0x80, high = 0xBF;  // allowed range of the second byte
    // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // The second byte carries the limits: after E0 a value below A0 would be overlong, and
        // after ED one above 9F would be a surrogate.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // Likewise F0 needs at least 90 to reach U+10000, and F4 at most 8F to stay within
        // U+10FFFF.
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
    return length;
}

// Applied to codes from numeric references, which could otherwise bring in characters such as
// U+0000 that the text itself may not contain.
bool IsXmlChar(std::uint32_t code) {
    return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) ||
           (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
}

class Parser {
public:
    explicit Parser(std::string_view text) : text(text) {}

    XmlParseResult Run() {
        // A UTF-8 byte order mark is stepped over; it is not part of the content.
        if (text.starts_with("\xEF\xBB\xBF")) pos = 3;
        // The order matters: later steps rely on the characters having been checked, and a
        // declaration is accepted only at the very start. The document is moved out, so a Parser
        // serves one run.
        if (CheckCharacters() && (!AtDeclaration() || Declaration()) && Body()) return {std::move(doc), {}};
        return {std::nullopt, std::move(error)};
    }

private:
    struct Open {
        XmlElement* element;
        // Where the start tag began, for errors about an element that is unclosed or closed by the
        // wrong name.
        std::size_t at;
    };

    bool Fail(std::size_t at, std::string message) {
        error = {Line(at), Column(at), std::move(message)};
        return false;
    }

    // Counted from the start of the text on demand, which costs nothing while parsing succeeds.
    int Line(std::size_t at) const {
        return 1 + static_cast<int>(
                       std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
    }

    int Column(std::size_t at) const {
        // At offset 0 the search is skipped, since at - 1 would wrap round and search the whole
        // text.
        std::size_t lineStart = at == 0 ? std::string_view::npos : text.rfind('\n', at - 1);
        lineStart = lineStart == std::string_view::npos ? 0 : lineStart + 1;
        int column = 1;
        // Continuation bytes are not counted, so a column is a character and not a byte: after a
        // two-byte letter at the start of a line, the next character is in column 2.
        for (std::size_t i = lineStart; i < at; ++i)
            if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++column;
        return column;
    }

    std::string Where(std::size_t at) const {
        return "line " + std::to_string(Line(at)) + ", column " + std::to_string(Column(at));
    }

    bool CheckCharacters() {
        for (std::size_t i = pos; i < text.size();) {
            std::size_t length = Utf8Length(text, i);
            if (length == 0) {
                // The byte is shown as two hex digits, as it may not be printable by itself.
                static constexpr char kHex[] = "0123456789ABCDEF";
                auto b = static_cast<unsigned char>(text[i]);
                return Fail(i, std::string("invalid UTF-8 byte 0x") + kHex[b >> 4] + kHex[b & 0xF]);
            }
            char c = text[i];
            if (length == 1 && static_cast<unsigned char>(c) < 0x20 && !IsXmlSpace(c))
                return Fail(i,
                            "control character " + std::to_string(static_cast<int>(c)) + " is not allowed");
            i += length;
        }
        return true;
    }

    bool At(std::string_view s) const { return text.substr(pos).starts_with(s); }
    bool AtEnd() const { return pos >= text.size(); }

    bool SkipSpace() {
        std::size_t start = pos;
        while (!AtEnd() && IsXmlSpace(text[pos])) ++pos;
        return pos > start;
    }

    // Returns an empty view and leaves `pos` alone when no name starts here; callers turn that
    // into their own error.
    std::string_view Name() {
        std::size_t start = pos;
        if (AtEnd() || !IsNameStart(text[pos])) return {};
        while (!AtEnd() && IsNameChar(text[pos])) ++pos;
        return text.substr(start, pos - start);
    }

    bool AtDeclaration() const {
        // The character after "<?xml" decides: "<?xml-stylesheet" is an ordinary processing
        // instruction and must not be taken for the declaration.
        return At("<?xml") && (pos + 5 >= text.size() || IsXmlSpace(text[pos + 5]) || text[pos + 5] == '?');
    }

    bool Declaration() {
        static constexpr std::array<std::string_view, 3> kOrder = {"version", "encoding", "standalone"};
        std::size_t start = pos;
        pos += 5;
        XmlDeclaration declaration;
        // The lowest index in kOrder still allowed. After version it is 1, so standalone (2) may
        // follow directly and moves it to 3; an encoding (1) after that is refused, and so is a
        // repeat.
        std::size_t next = 0;
        while (true) {
            bool spaced = SkipSpace();
            if (At("?>")) break;
            if (AtEnd()) return Fail(start, "the XML declaration is never closed with '?>'");
            std::size_t nameAt = pos;
            if (!spaced) return Fail(nameAt, "expected a space or '?>' in the XML declaration");
            std::string_view name = Name();
            auto found = std::find(kOrder.begin(), kOrder.end(), name);
            auto index = static_cast<std::size_t>(found - kOrder.begin());
            if (next == 0 && index != 0)
                return Fail(nameAt, "the XML declaration must start with its version");
            if (found == kOrder.end() || index < next)
                return Fail(nameAt, "unexpected '" +
                                        std::string(name.empty() ? text.substr(nameAt, 1) : name) +
                                        "' in the XML declaration");
            next = index + 1;
            std::string value;
            // References are not expanded here, so an '&' stays as it is and the checks below
            // reject the value.
            if (!Equals() || !QuotedValue(value, false)) return false;
            if (index == 0) {
                // Accepts "1." followed by one or more digits: "1.0" and "1.1" pass, "1." and
                // "2.0" do not.
                bool valid =
                    value.size() > 2 && value.starts_with("1.") &&
                    std::all_of(value.begin() + 2, value.end(), [](char c) { return c >= '0' && c <= '9'; });
                if (!valid) return Fail(nameAt, "unsupported XML version '" + Excerpt(value) + "'");
                declaration.version = std::move(value);
            } else if (index == 1) {
                if (!EqualsIgnoringCase(value, "UTF-8"))
                    return Fail(nameAt, "encoding '" + Excerpt(value) + "' is not supported; only UTF-8 is read");
                declaration.encoding = std::move(value);
            } else {
                if (value != "yes" && value != "no")
                    return Fail(nameAt, "standalone must be 'yes' or 'no', not '" + Excerpt(value) + "'");
                declaration.standalone = std::move(value);
            }
        }
        // Reached by a declaration with nothing in it, which leaves the loop before any name is
        // checked.
        if (next == 0) return Fail(start, "the XML declaration must start with its version");
        pos += 2;
        doc.SetDeclaration(std::move(declaration));
        return true;
    }

    bool Equals() {
        SkipSpace();
        if (AtEnd() || text[pos] != '=') return Fail(pos, "expected '=' after the attribute name");
        ++pos;
        SkipSpace();
        return true;
    }

    // Appends to `value`, so callers pass an empty string. Without references '&' is an ordinary
    // character.
    bool QuotedValue(std::string& value, bool withReferences) {
        if (AtEnd() || (text[pos] != '"' && text[pos] != '\''))
            return Fail(pos, "attribute values must be quoted");
        std::size_t start = pos;
        char quote = text[pos++];
        while (true) {
            if (AtEnd()) return Fail(start, "attribute value is never closed");
            char c = text[pos];
            // Only the quote that opened the value ends it; the other kind may appear inside.
            if (c == quote) break;
            if (c == '<') return Fail(pos, "'<' is not allowed in an attribute value; write &lt;");
            if (c == '&' && withReferences) {
                if (!Reference(value)) return false;
            } else {
                AppendPlain(value, c);
            }
        }
        ++pos;
        return true;
    }

    // Line ends read as "\n", whichever way the file was saved.
    void AppendPlain(std::string& out, char c) {
        ++pos;
        if (c == '\r') {
            // "\r\n" becomes one "\n", and so does a lone "\r".
            if (!AtEnd() && text[pos] == '\n') ++pos;
            c = '\n';
        }
        out += c;
    }

    bool Reference(std::string& out) {
        std::size_t start = pos;
        // The scan stops 12 characters after the '&', so a stray one is reported without running
        // through the text. That leaves 11 for the name, enough for "#x10FFFF".
        std::size_t end = pos + 1;
        while (end < text.size() && end - start < 12 && (IsNameChar(text[end]) || text[end] == '#')) ++end;
        // The last condition refuses "&;", which has no name.
        if (end >= text.size() || text[end] != ';' || end == start + 1)
            return Fail(start, "'&' must start a reference such as &amp;");
        std::string_view name = text.substr(start + 1, end - start - 1);
        pos = end + 1;
        static constexpr std::array<std::pair<std::string_view, char>, 5> kNamed = {
            {{"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}}};
        for (const auto& [entity, c] : kNamed) {
            if (name == entity) {
                out += c;
                return true;
            }
        }
        if (!name.starts_with('#')) return Fail(start, "unknown entity &" + Excerpt(name) + ";");
        std::string_view digits = name.substr(1);
        int base = 10;
        // Only a lower-case x marks hexadecimal; an upper-case one falls through to the digits and
        // is refused.
        if (digits.starts_with('x')) {
            base = 16;
            digits.remove_prefix(1);
        }
        std::uint32_t code = 0;
        bool valid = !digits.empty();
        for (char c : digits) {
            int digit = (c >= '0' && c <= '9')                 ? c - '0'
                        : (base == 16 && c >= 'a' && c <= 'f') ? c - 'a' + 10
                        : (base == 16 && c >= 'A' && c <= 'F') ? c - 'A' + 10
                                                               : -1;
            // Testing the code before it grows keeps it from overflowing: the largest possible
            // result is 0x10FFFF * 16 + 15, well within 32 bits. A last digit that passes the
            // limit is caught by IsXmlChar.
            if (digit < 0 || code > 0x10FFFF) {
                valid = false;
                break;
            }
            // For "&#x41;" the code goes from 4 to 4 * 16 + 1 = 65, the letter A.
            code = code * static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(digit);
        }
        if (!valid || !IsXmlChar(code))
            return Fail(start, std::string("&").append(Excerpt(name)).append("; is not a valid character reference"));
        AppendUtf8(out, code);
        return true;
    }

    XmlElement* Current() { return open.empty() ? nullptr : open.back().element; }

    // The text gathered since the last tag goes into the current element; text next to a child
    // or a comment is layout and loses its surrounding whitespace.
    void FlushText(bool beforeNode) {
        // Text is gathered only inside an element, so past this line there is a current one.
        if (pending.empty()) return;
        XmlElement* element = Current();
        // In "<a> x </a>" the text keeps its spaces. In "<a> x <b/> </a>" the first piece becomes
        // "x" and the blank after the child is dropped.
        if (beforeNode || !element->Nodes().empty()) {
            std::string_view kept = Trimmed(pending);
            if (!kept.empty()) element->AddText(std::string(kept));
        } else {
            element->AddText(std::move(pending));
        }
        // Also brings the string back to a known empty state after the move above.
        pending.clear();
    }

    // Nesting is tracked by `open` and not by recursion. An empty stack means the cursor is before
    // or after the root, where blank space is skipped; inside an element it is content.
    bool Body() {
        while (true) {
            if (open.empty()) {
                SkipSpace();
                if (AtEnd()) break;
                if (!OutsideRoot()) return false;
            } else if (AtEnd()) {
                const Open& last = open.back();
                return Fail(last.at, "element <" + Excerpt(last.element->Name()) + "> is never closed");
            } else if (!Content()) {
                return false;
            }
        }
        // Empty input, or one holding just comments, ends up here.
        if (!doc.Root()) return Fail(pos, "the document has no root element");
        return true;
    }

    bool OutsideRoot() {
        if (At("<!--")) {
            std::string comment;
            if (!Comment(comment)) return false;
            doc.AddComment(std::move(comment));
            return true;
        }
        if (At("<?")) return ProcessingInstruction();
        if (At("<!DOCTYPE")) return Fail(pos, "DOCTYPE is not supported");
        if (At("</")) return Fail(pos, "closing tag without an open element");
        // The longer openings are tested first because they all begin with '<'. Any other "<!"
        // falls through to the error below.
        if (At("<") && !At("<!")) {
            if (doc.Root()) return Fail(pos, "a second root element; a document has only one");
            return StartTag();
        }
        return Fail(pos, doc.Root() ? "text after the root element" : "text before the root element");
    }

    bool Content() {
        char c = text[pos];
        // A reference goes into the pending text as a finished character, so "&lt;" cannot start a
        // tag.
        if (c == '&') return Reference(pending);
        if (c != '<') {
            AppendPlain(pending, c);
            return true;
        }
        if (At("<![CDATA[")) {
            std::size_t end = text.find("]]>", pos + 9);
            if (end == std::string_view::npos) return Fail(pos, "CDATA section is never closed with ']]>'");
            // Added without interpretation, so '<' and '&' are plain text here. It joins the text
            // around it into one piece.
            pending.append(text.substr(pos + 9, end - pos - 9));
            pos = end + 3;
            return true;
        }
        if (At("<!--")) {
            std::string comment;
            if (!Comment(comment)) return false;
            // The text before the comment must be stored first, or the two would change places in
            // the node list.
            FlushText(true);
            Current()->AddComment(std::move(comment));
            return true;
        }
        // Pending text is not flushed here, so the text on both sides of an instruction ends up as
        // one piece.
        if (At("<?")) return ProcessingInstruction();
        if (At("<!")) return Fail(pos, "unexpected '<!' inside an element");
        if (At("</")) return EndTag();
        FlushText(true);
        return StartTag();
    }

    bool Comment(std::string& out) {
        std::size_t start = pos;
        // The search starts after the opening dashes, so "<!-->" does not close itself.
        std::size_t end = text.find("-->", pos + 4);
        if (end == std::string_view::npos) return Fail(start, "comment is never closed with '-->'");
        std::string_view body = text.substr(pos + 4, end - pos - 4);
        if (std::size_t dashes = body.find("--"); dashes != std::string_view::npos)
            return Fail(pos + 4 + dashes, "'--' is not allowed inside a comment");
        // "<!--a--->" first finds "-->" at its second closing dash, which leaves "a-" as the body.
        // The search for "--" misses that last dash, so it is caught here.
        if (body.ends_with('-')) return Fail(end - 1, "'--' is not allowed inside a comment");
        out.assign(body);
        pos = end + 3;
        return true;
    }

    // Instructions are checked for their end and then dropped; the tree has no node for them.
    bool ProcessingInstruction() {
        std::size_t start = pos;
        pos += 2;
        // Catches a declaration that is not at the start, in any letter case, as well as one at
        // the start not written in lower case.
        if (EqualsIgnoringCase(Name(), "xml"))
            return Fail(start, "the XML declaration must come first in the file");
        std::size_t end = text.find("?>", pos);
        if (end == std::string_view::npos)
            return Fail(start, "processing instruction is never closed with '?>'");
        pos = end + 2;
        return true;
    }

    bool StartTag() {
        std::size_t start = pos++;
        std::string_view name = Name();
        if (name.empty()) return Fail(pos, "expected an element name after '<'");
        // The document is freed and written by recursion, so its depth is bounded here.
        if (open.size() >= static_cast<std::size_t>(kMaxXmlDepth))
            return Fail(start, "elements nest deeper than " + std::to_string(kMaxXmlDepth) + " levels");
        // The element joins the tree before its attributes are read. If one of them fails, the
        // whole document is discarded, so no half-read element gets out. The reference stays good
        // because elements do not move.
        XmlElement& element =
            open.empty() ? doc.SetRoot(std::string(name)) : Current()->AddChild(std::string(name));
        while (true) {
            bool spaced = SkipSpace();
            // A self-closing element is complete at this point and is not pushed, since no closing
            // tag will follow.
            if (At("/>")) {
                pos += 2;
                return true;
            }
            if (At(">")) {
                ++pos;
                open.push_back({&element, start});
                return true;
            }
            if (AtEnd()) return Fail(start, "tag <" + Excerpt(element.Name()) + "> is never finished with '>'");
            std::size_t nameAt = pos;
            std::string_view attribute = Name();
            // The missing space is checked here and not earlier, since "/>" and ">" may follow a
            // value directly. In a=\"1\"b=\"2\" the error points at b.
            if (attribute.empty() || !spaced)
                return Fail(nameAt, "unexpected '" + std::string(1, text[nameAt]) + "' in tag <" +
                                        Excerpt(element.Name()) + ">");
            // Checked before setting, because SetAttribute would quietly replace the first value.
            if (element.HasAttribute(attribute))
                return Fail(nameAt, "attribute '" + Excerpt(attribute) + "' appears twice in <" +
                                        Excerpt(element.Name()) + ">");
            std::string value;
            if (!Equals() || !QuotedValue(value, true)) return false;
            element.SetAttribute(attribute, value);
        }
    }

    bool EndTag() {
        std::size_t start = pos;
        pos += 2;
        std::string_view name = Name();
        SkipSpace();
        if (!At(">")) return Fail(pos, "expected '>' to end the closing tag");
        ++pos;
        // Content calls this only while an element is open, so the stack has a top.
        const Open& last = open.back();
        if (name != last.element->Name())
            return Fail(start, "closing tag </" + Excerpt(name) + "> does not match <" +
                                   Excerpt(last.element->Name()) + "> opened at " + Where(last.at));
        // Done before the pop, so the text goes into the element being closed and not into its
        // parent.
        FlushText(false);
        open.pop_back();
        return true;
    }

    // A view of the caller's text, which must outlive the run.
    std::string_view text;
    std::size_t pos = 0;
    XmlDocument doc;
    XmlParseError error;
    std::vector<Open> open;
    // Text with references and line ends already resolved. It is empty whenever no element is
    // open, as EndTag flushes it.
    std::string pending;
};

}  // namespace

// The tree holds copies of its names and values, so it does not depend on `text` after the call.
XmlParseResult ParseXml(std::string_view text) {
    return Parser(text).Run();
}

}  // namespace bt
