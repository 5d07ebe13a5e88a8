/*
 * Writes documents to text and reads text back through ParseXml to check what survives. One test
 * fixes the exact layout; the others run writer and parser against each other, so a change to
 * escaping or whitespace in either one can make them fail.
 */
#include "platform/xml/XmlWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/xml/XmlParser.h"

namespace bt {
namespace {

TEST(XmlWriterTest, StartsWithTheDeclarationAndIndentsTheTree) {
    XmlDocument document;
    document.SetDeclaration({.version = "1.0", .encoding = "UTF-8", .standalone = ""});
    XmlElement& school = document.SetRoot("school");
    school.SetAttribute("city", "Linn");
    XmlElement& student = school.AddChild("student");
    student.SetAttribute("id", "1");
    student.AddChild("name").SetText("Ann");
    school.AddComment(" empty ");
    school.AddChild("student");

    EXPECT_EQ(WriteXml(document),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<school city=\"Linn\">\n"
              "  <student id=\"1\">\n"
              "    <name>Ann</name>\n"
              "  </student>\n"
              "  <!-- empty -->\n"
              "  <student />\n"
              "</school>\n");
}

// What the writer produces reads back into a tree that is written the same way again.
TEST(XmlWriterTest, WrittenTextReadsBackToTheSameText) {
    // This is already in the writer's own form, so parsing and writing must give it back byte for
    // byte. Text beside child elements stands on its own indented line, while a text-only item
    // keeps its spaces and line break.
    const std::string_view written =
        "<?xml version=\"1.1\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<!-- top -->\n"
        "<list kind=\"a&amp;b\" note=\"&quot;q&quot;&#10;x\">\n"
        "  first\n"
        "  <item>  spaced  </item>\n"
        "  <item>two\n"
        "lines &lt;b&gt;</item>\n"
        "  last\n"
        "  <empty />\n"
        "</list>\n"
        "<!-- end -->\n";
    XmlParseResult parsed = ParseXml(written);
    ASSERT_TRUE(parsed.document) << parsed.error.message;
    EXPECT_EQ(WriteXml(*parsed.document), written);
    // The indentation around both pieces counts as layout and is dropped, so they join with
    // nothing between them.
    EXPECT_EQ(parsed.document->Root()->Text(), "firstlast");
}

TEST(XmlWriterTest, SpecialCharactersReadBackExactly) {
    // The carriage return is the delicate one: XML readers turn a raw one into a line feed, so it
    // survives only if written as a character reference.
    const std::string_view values[] = {"a<b>c",  "x & y", "\"q\" 'a'", "line\nbreak", "tab\there",
                                       "cr\rlf", "]]>",   "&amp;",     "中文",        " edges "};
    for (std::string_view value : values) {
        XmlDocument document;
        XmlElement& root = document.SetRoot("r");
        root.SetAttribute("v", value);
        root.SetText(value);

        XmlParseResult parsed = ParseXml(WriteXml(document));
        ASSERT_TRUE(parsed.document) << value << ": " << parsed.error.message;
        EXPECT_EQ(parsed.document->Root()->Attribute("v"), value);
        EXPECT_EQ(parsed.document->Root()->Text(), value);
    }
}

TEST(XmlWriterTest, CommentsWithDashRunsAreSpacedSoTheyStayReadable) {
    XmlDocument document;
    document.SetRoot("r").AddComment("a--b-");
    std::string written = WriteXml(document);
    // A space splits the pair of dashes and follows the final dash, since a comment may neither
    // contain two dashes in a row nor end in one. Those spaces stay in the value read back, so
    // this round trip is not exact.
    EXPECT_EQ(written, "<r>\n  <!--a- -b- -->\n</r>\n");
    XmlParseResult parsed = ParseXml(written);
    ASSERT_TRUE(parsed.document) << parsed.error.message;
    EXPECT_EQ(std::get<XmlComment>(parsed.document->Root()->Nodes()[0]).value, "a- -b- ");
}

}  // namespace
}  // namespace bt
