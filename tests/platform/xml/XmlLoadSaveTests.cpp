/*
 * Saves and loads XML documents through real files in a temporary folder and checks what is
 * logged. A successful round trip logs nothing; a failure gives a false result and logs one error
 * naming the path.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/log/Log.h"
#include "platform/xml/XmlFile.h"
#include "tests/fixtures/TestFiles.h"

namespace bt {
namespace {

TEST(XmlFileTest, SavedDocumentLoadsBack) {
    std::string path = FreshTempPath("xml_load_save_round.xml");
    XmlDocument document;
    document.SetDeclaration({.version = "1.0", .encoding = "UTF-8", .standalone = ""});
    document.SetRoot("save").AddChild("level").SetText("3");

    MemoryLogSink log;
    ASSERT_TRUE(SaveXmlFile(document, path));
    EXPECT_EQ(ReadWholeFile(path),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<save>\n  <level>3</level>\n</save>\n");
    auto loaded = LoadXmlFile(path);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Root()->FirstChild("level")->Text(), "3");
    EXPECT_TRUE(log.Lines().empty());
}

TEST(XmlFileTest, ProblemsAreLoggedNamingTheFile) {
    std::string missing = FreshTempPath("xml_load_save_missing.xml");
    std::string broken = FreshTempPath("xml_load_save_broken.xml");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before LoadXmlFile opens it.
    std::ofstream(broken) << "<save>\n  <level>3</lvl>\n</save>\n";
    std::string unwritable = testing::TempDir() + "xml_load_save_no_such_folder/out.xml";

    MemoryLogSink log;
    EXPECT_FALSE(LoadXmlFile(missing));
    EXPECT_FALSE(LoadXmlFile(broken));
    EXPECT_FALSE(SaveXmlFile(XmlDocument{}, unwritable));

    ASSERT_EQ(log.Count(LogLevel::Error), 3);
    EXPECT_EQ(log.Lines()[0].text, "XML: cannot read '" + missing + "'");
    EXPECT_EQ(
        log.Lines()[1].text,
        "XML: " + broken + ":2:11: closing tag </lvl> does not match <level> opened at line 2, column 3");
    EXPECT_EQ(log.Lines()[2].text, "XML: cannot write '" + unwritable + "'");
}

}  // namespace
}  // namespace bt
