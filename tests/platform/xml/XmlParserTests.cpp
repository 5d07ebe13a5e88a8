/*
 * Feeds text to ParseXml and checks either the tree it returns or the error it reports. A result
 * carries a document on success; on failure it has none, but an error with line, column and
 * message. The tests that inspect a tree go through Parsed, which records a test failure with that
 * error, while the table of malformed input calls the parser directly and compares the position
 * and part of the message.
 */
#include "platform/xml/XmlParser.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/parse/ReadLimits.h"

namespace bt {
namespace {

XmlDocument Parsed(std::string_view text) {
    XmlParseResult result = ParseXml(text);
    // ASSERT macros return without a value, so they cannot be used in a function that returns a
    // document. After a failed parse the caller gets an empty document, whose Root() is null.
    EXPECT_TRUE(result.document) << result.error.line << ":" << result.error.column << ": "
                                 << result.error.message;
    return result.document ? std::move(*result.document) : XmlDocument{};
}

TEST(XmlParserTest, ReadsDeclarationAttributesTextAndComments) {
    XmlDocument document = Parsed(
        "<?xml version=\"1.0\" encoding=\"utf-8\" standalone='no'?>\n"
        "<!-- roster -->\n"
        "<school city=\"Linn\" size='2'>\n"
        "  <student id=\"1\">Ann</student>\n"
        "  <!-- moved away -->\n"
        "  <student id=\"2\" />\n"
        "</school>\n");

    ASSERT_TRUE(document.Declaration());
    EXPECT_EQ(document.Declaration()->version, "1.0");
    EXPECT_EQ(document.Declaration()->encoding, "utf-8");
    EXPECT_EQ(document.Declaration()->standalone, "no");
    EXPECT_EQ(std::get<XmlComment>(document.Nodes()[0]).value, " roster ");

    const XmlElement* school = document.Root();
    ASSERT_NE(school, nullptr);
    EXPECT_EQ(school->Name(), "school");
    ASSERT_EQ(school->Attributes().size(), 2u);
    EXPECT_EQ(school->Attributes()[0].name, "city");
    EXPECT_EQ(school->Attributes()[1].value, "2");
    // Two students and the comment between them; the line breaks and indentation make no text
    // nodes.
    ASSERT_EQ(school->Nodes().size(), 3u);
    EXPECT_EQ(std::get<XmlComment>(school->Nodes()[1]).value, " moved away ");
    auto students = school->Children("student");
    ASSERT_EQ(students.size(), 2u);
    EXPECT_EQ(students[0]->Text(), "Ann");
    EXPECT_TRUE(students[1]->Nodes().empty());
}

TEST(XmlParserTest, ReferencesDecodeInTextAndAttributes) {
    // The same seven references stand in the attribute and the text: five named ones, a decimal
    // one, 65 for A, and a hexadecimal one whose mixed-case digits give U+4E2D.
    XmlDocument document =
        Parsed("<a v=\"&lt;&gt;&amp;&quot;&apos;&#65;&#x4e2D;\">&lt;&gt;&amp;&quot;&apos;&#65;&#x4e2D;</a>");
    EXPECT_EQ(document.Root()->Attribute("v"), "<>&\"'A中");
    EXPECT_EQ(document.Root()->Text(), "<>&\"'A中");
}

TEST(XmlParserTest, CdataIsPlainTextJoinedWithItsNeighbours) {
    XmlDocument document = Parsed("<a>x<![CDATA[<b>&amp;</b>]]>y</a>");
    // The text before, the CDATA content and the text after merge into one node, and the reference
    // inside CDATA stays undecoded.
    ASSERT_EQ(document.Root()->Nodes().size(), 1u);
    EXPECT_EQ(document.Root()->Text(), "x<b>&amp;</b>y");
}

TEST(XmlParserTest, WhitespaceAroundChildrenIsLayoutButTextOnlyElementsKeepTheirs) {
    XmlDocument document = Parsed("<a>\r\n  <b>  two\r\nlines  </b>\n  hello\n  <!-- c -->\n</a>");
    const XmlElement* a = document.Root();
    // The nodes are b, the text and the comment. Because a has children, the whitespace around
    // hello is dropped; b holds only text, so its spaces stay and only its \r\n turns into \n.
    ASSERT_EQ(a->Nodes().size(), 3u);
    EXPECT_EQ(std::get<XmlText>(a->Nodes()[1]).value, "hello");
    EXPECT_EQ(a->FirstChild("b")->Text(), "  two\nlines  ");
}

TEST(XmlParserTest, SkipsByteOrderMarkAndOtherProcessingInstructions) {
    XmlDocument document =
        Parsed("\xEF\xBB\xBF<?xml version=\"1.0\"?><?xml-stylesheet href=\"s.css\"?><a><?note x?>t</a>");
    ASSERT_TRUE(document.Declaration());
    EXPECT_EQ(document.Declaration()->encoding, "");
    EXPECT_EQ(document.Root()->Text(), "t");
}

TEST(XmlParserTest, MalformedTextGivesNoDocumentAndSaysWhere) {
    // Line and column count from 1. The message is a fragment to look for, not the full text.
    struct Case {
        std::string_view text;
        int line;
        int column;
        std::string_view message;
    };
    // Errors about something left open point at its start, not at the end of the input: for the
    // unclosed attribute value that is the opening quote, column 6. A repeated attribute is
    // reported at its second name, column 10 in the row with two b's. The numeric references probe
    // the limits: 0, the surrogate U+D800, and 0x110000, one past the last code point.
    const Case cases[] = {
        {"", 1, 1, "no root element"},
        {"  \n  ", 2, 3, "no root element"},
        {"<a>", 1, 1, "<a> is never closed"},
        {"<a>\n  <b>\n</a>", 3, 1, "closing tag </a> does not match <b> opened at line 2, column 3"},
        {"</a>", 1, 1, "closing tag without an open element"},
        {"<a b='1' b='2'/>", 1, 10, "attribute 'b' appears twice"},
        {"<a b=1/>", 1, 6, "must be quoted"},
        {"<a b=\"1\"c=\"2\"/>", 1, 9, "unexpected 'c' in tag <a>"},
        {"<a b=\"x<y\"/>", 1, 8, "'<' is not allowed in an attribute value"},
        {"<a b=\"1/>", 1, 6, "attribute value is never closed"},
        {"<a b", 1, 5, "expected '='"},
        {"<a>&nbsp;</a>", 1, 4, "unknown entity &nbsp;"},
        {"<a>fish & chips</a>", 1, 9, "'&' must start a reference"},
        {"<a>&#0;</a>", 1, 4, "&#0; is not a valid character reference"},
        {"<a>&#xD800;</a>", 1, 4, "&#xD800; is not a valid character reference"},
        {"<a>&#x110000;</a>", 1, 4, "not a valid character reference"},
        {"<a/><b/>", 1, 5, "a second root element"},
        {"<a/>tail", 1, 5, "text after the root element"},
        {"lead<a/>", 1, 1, "text before the root element"},
        {"<a><!-- x -- y --></a>", 1, 11, "'--' is not allowed inside a comment"},
        {"<a><!-- x </a>", 1, 4, "comment is never closed"},
        {"<a><![CDATA[x</a>", 1, 4, "CDATA section is never closed"},
        {"<a/>\n<?xml version=\"1.0\"?>", 2, 1, "the XML declaration must come first"},
        {"<?xml encoding=\"UTF-8\"?><a/>", 1, 7, "must start with its version"},
        {"<?xml version=\"2.0\"?><a/>", 1, 7, "unsupported XML version '2.0'"},
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a/>", 1, 21,
         "encoding 'ISO-8859-1' is not supported"},
        {"<?xml version=\"1.0\" standalone=\"maybe\"?><a/>", 1, 21, "standalone must be 'yes' or 'no'"},
        {"<?xml version=\"1.0\"", 1, 1, "never closed with '?>'"},
        {"<!DOCTYPE a><a/>", 1, 1, "DOCTYPE is not supported"},
        {"<a>\xFF</a>", 1, 4, "invalid UTF-8 byte 0xFF"},
        {"<a>\xC0\xAF</a>", 1, 4, "invalid UTF-8 byte 0xC0"},
        // Columns count characters, not bytes: two Chinese characters take two columns.
        {"<a>\n  中文\x01</a>", 2, 5, "control character 1 is not allowed"},
    };
    for (const Case& c : cases) {
        XmlParseResult result = ParseXml(c.text);
        EXPECT_FALSE(result.document) << c.text;
        EXPECT_EQ(result.error.line, c.line) << c.text;
        EXPECT_EQ(result.error.column, c.column) << c.text;
        EXPECT_NE(result.error.message.find(c.message), std::string::npos)
            << c.text << " gave: " << result.error.message;
    }
}

TEST(XmlParserTest, ElementsNestedPastTheLimitAreRefusedWhereTheyStart) {
    std::string fine;
    for (int i = 0; i < kMaxXmlDepth; ++i) fine += "<a>";
    for (int i = 0; i < kMaxXmlDepth; ++i) fine += "</a>";
    EXPECT_TRUE(ParseXml(fine).document);

    std::string deep;
    for (int i = 0; i < 100000; ++i) deep += "\n<a>";
    for (int i = 0; i < 100000; ++i) deep += "</a>";
    XmlParseResult result = ParseXml(deep);
    EXPECT_FALSE(result.document);
    EXPECT_EQ(result.error.line, kMaxXmlDepth + 2);
    EXPECT_EQ(result.error.message, "elements nest deeper than 64 levels");
}

TEST(XmlParserTest, AMessageQuotesOnlyTheStartOfAHugeName) {
    const std::string name(1 << 20, 'n');
    // Four failures that quote the name: a tag cut short, a repeated attribute, a closing tag that
    // does not match and an element never closed. The name has about a million characters, so a
    // message under 300 can hold only a part of it.
    for (const std::string& text : {"<" + name, "<a " + name + "='1' " + name + "='2'/>", "<a></" + name + ">",
                                    "<" + name + ">"}) {
        XmlParseResult result = ParseXml(text);
        EXPECT_FALSE(result.document);
        EXPECT_NE(result.error.message.find("nnnn"), std::string::npos) << result.error.message;
        EXPECT_LT(result.error.message.size(), 300u);
    }
}

}  // namespace
}  // namespace bt
