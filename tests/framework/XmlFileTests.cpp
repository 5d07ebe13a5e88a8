/*
 * Checks the XML helper against real files in a temp folder: creating, adding, updating, deleting
 * and reading. Each test writes a file or leaves it missing, runs an operation with a callback,
 * then looks at three things: whether the callback ran, what the file holds and what was logged.
 * The four operations on an existing file sit in one table, which the tests for missing, valid and
 * broken files go through in turn. Create stands apart, since it needs the file to be absent.
 */
#include "framework/XML.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "platform/log/Log.h"
#include "platform/xml/XmlFile.h"
#include "tests/fixtures/TestFiles.h"

namespace {

// The wrapping the helper puts around its success and already-exists messages; parse errors are
// matched without it.
std::string Cyan(const std::string& text) {
    return "<color=cyan>" + text + "</color>";
}

const char* const kRoster =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<students>\n"
    "  <student id=\"1\">Ann</student>\n"
    "  <student id=\"2\">Bo</student>\n"
    "</students>\n";

TEST(XmlHelperTest, CreateWritesANewFileThatBeginsWithItsDeclaration) {
    std::string path = FreshTempPath("xml_helper_create.xml");
    bt::MemoryLogSink log;
    XML xml(path);
    xml.Create(
        [](bt::XmlDocument& document) { document.SetRoot("students").AddChild("student").SetText("Ann"); });

    EXPECT_EQ(
        ReadWholeFile(path),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<students>\n  <student>Ann</student>\n</students>\n");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, bt::LogLevel::Info);
    EXPECT_EQ(log.Lines()[0].text, Cyan("XML: 创建" + path + "成功"));
}

// A broken file is someone's data too: it is reported, never replaced.
TEST(XmlHelperTest, CreateLeavesAnExistingFileUntouched) {
    // One valid and one broken text. Both give the same message, so Create goes by the file's
    // existence and not by its content.
    for (std::string content : {std::string(kRoster), std::string("<students><student>")}) {
        std::string path = FreshTempPath("xml_helper_exists.xml");
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the helper looks. Binary mode keeps the bytes equal to those compared later.
        std::ofstream(path, std::ios::binary) << content;
        bt::MemoryLogSink log;
        bool called = false;
        XML(path).Create([&](bt::XmlDocument&) { called = true; });

        EXPECT_FALSE(called);
        EXPECT_EQ(ReadWholeFile(path), content);
        EXPECT_TRUE(log.Contains(Cyan("XML: 文件已存在 => " + path))) << content;
    }
}

// One operation with a callback that sets called and, apart from Read, edits the document; verb is
// the word expected in its success message.
struct Operation {
    const char* name;
    std::function<void(XML&, bool& called)> run;
    const char* verb;
};

// The order matters: the table of expected results further down is matched to these rows by index.
const Operation kOperations[] = {
    {"Add",
     [](XML& xml, bool& called) {
         xml.Add([&](bt::XmlDocument& d) {
             called = true;
             d.Root()->AddChild("student").SetAttribute("id", "3");
         });
     },
     "添加"},
    {"UpdateXML",
     [](XML& xml, bool& called) {
         xml.UpdateXML([&](bt::XmlDocument& d) {
             called = true;
             d.Root()->FirstChild("student")->SetText("Cy");
         });
     },
     "更新"},
    {"DeleteXML",
     [](XML& xml, bool& called) {
         xml.DeleteXML([&](bt::XmlDocument& d) {
             called = true;
             d.Root()->RemoveChildren("student");
         });
     },
     "删除"},
    {"Read", [](XML& xml, bool& called) { xml.Read([&](const bt::XmlDocument&) { called = true; }); },
     "读取"},
};

TEST(XmlHelperTest, OperationsOnAMissingFileDoNothingAndLogNothing) {
    for (const Operation& op : kOperations) {
        std::string path = FreshTempPath("xml_helper_missing.xml");
        bt::MemoryLogSink log;
        XML xml(path);
        bool called = false;
        op.run(xml, called);

        EXPECT_FALSE(called) << op.name;
        EXPECT_FALSE(std::filesystem::exists(path)) << op.name;
        EXPECT_TRUE(log.Lines().empty()) << op.name;
    }
}

TEST(XmlHelperTest, OperationsOnAFileCallBackSaveAndLog) {
    struct Expected {
        std::size_t students;
        const char* firstText;
    };
    // Starting from Ann and Bo: Add makes three and leaves Ann first, UpdateXML renames the first
    // to Cy, DeleteXML removes both, and Read changes nothing.
    const Expected after[] = {{3, "Ann"}, {2, "Cy"}, {0, ""}, {2, "Ann"}};
    for (std::size_t i = 0; i < std::size(kOperations); ++i) {
        const Operation& op = kOperations[i];
        std::string path = FreshTempPath("xml_helper_roster.xml");
        std::ofstream(path, std::ios::binary) << kRoster;
        bt::MemoryLogSink log;
        XML xml(path);
        bool called = false;
        op.run(xml, called);

        EXPECT_TRUE(called) << op.name;
        ASSERT_EQ(log.Lines().size(), 1u) << op.name;
        EXPECT_EQ(log.Lines()[0].text, Cyan("XML: " + std::string(op.verb) + path + "成功"));
        auto saved = bt::LoadXmlFile(path);
        ASSERT_TRUE(saved) << op.name;
        auto students = saved->Root()->Children("student");
        EXPECT_EQ(students.size(), after[i].students) << op.name;
        // After DeleteXML there is no first student to ask, so an empty text stands in for it.
        EXPECT_EQ(students.empty() ? "" : students[0]->Text(), after[i].firstText) << op.name;
        EXPECT_EQ(ReadWholeFile(path).starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"), true)
            << op.name;
    }
}

TEST(XmlHelperTest, ReadSavesNothing) {
    std::string path = FreshTempPath("xml_helper_read.xml");
    // Without a declaration and with single quotes, so a save would change the bytes even if the
    // content stayed the same.
    const std::string untidy = "<students><student id='1'>Ann</student></students>";
    std::ofstream(path, std::ios::binary) << untidy;
    XML(path).Read([](const bt::XmlDocument&) {});
    EXPECT_EQ(ReadWholeFile(path), untidy);
}

TEST(XmlHelperTest, ABrokenFileIsReportedAndNeitherCalledBackNorSaved) {
    for (const Operation& op : kOperations) {
        std::string path = FreshTempPath("xml_helper_broken.xml");
        const std::string broken = "<students>\n<student>";
        std::ofstream(path, std::ios::binary) << broken;
        bt::MemoryLogSink log;
        XML xml(path);
        bool called = false;
        op.run(xml, called);

        EXPECT_FALSE(called) << op.name;
        EXPECT_EQ(ReadWholeFile(path), broken) << op.name;
        ASSERT_EQ(log.Lines().size(), 1u) << op.name;
        EXPECT_EQ(log.Lines()[0].level, bt::LogLevel::Error);
        EXPECT_NE(log.Lines()[0].text.find(path + ":2:1:"), std::string::npos) << log.Lines()[0].text;
    }
}

}  // namespace
