// The XML and JSON test components on good files, broken files and no data directory.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/xml/XmlFile.h"
#include "tests/world/tools/ToolsTestWorld.h"
#include "world/tools/JsonTest.h"
#include "world/tools/XMLTest.h"

namespace DataFileTestsTests {

// Files go in through Write before Run, since the component does its work within the one frame Run
// gives it. The results are then read from its counters, the log and the files left in dataDir.
class DataFileTestTest : public ToolsTestWorld {
protected:
    template <typename T>
    T& Run() {
        T& test = world.CreateObject("Tester").AddComponent<T>();
        RunFrames(1);
        return test;
    }
    void Write(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(dataDir);
        // Binary mode keeps the text byte for byte, which the later comparison with ReadWholeFile
        // needs. The temporary stream closes at the end of its statement, so the text is on disk
        // before a component reads it.
        std::ofstream(dataDir + "/" + name, std::ios::binary) << text;
    }
};

TEST_F(DataFileTestTest, TheXmlTestCreatesAddsReadsUpdatesAndDeletes) {
    const XMLTest& test = Run<XMLTest>();
    EXPECT_EQ(test.readCount, 4) << "three created, one added";
    EXPECT_EQ(log.Count(bt::LogLevel::Error), 0);
    const auto document = bt::LoadXmlFile(dataDir + "/XMLTest.xml");
    ASSERT_TRUE(document);
    const auto records = document->Root()->Children("Test");
    ASSERT_EQ(records.size(), 3u) << "the added one is deleted again";
    EXPECT_EQ(records[1]->Attribute("name"), "updated");
}

TEST_F(DataFileTestTest, TheJsonTestSavesThreeRecordsAndReadsThemBack) {
    const JsonTest& test = Run<JsonTest>();
    EXPECT_EQ(test.readBack, 3);
    // With exceptions off, malformed text gives a discarded value instead of a throw, and the
    // is_object check then fails the test in the normal way.
    const auto json = nlohmann::json::parse(ReadWholeFile(dataDir + "/TestWarp.Json"), nullptr, false);
    ASSERT_TRUE(json.is_object());
    EXPECT_EQ(json["tests"][2]["id"], 3);
    EXPECT_EQ(log.Count(bt::LogLevel::Error), 0);
}

struct BrokenFileCase {
    const char* name;
    const char* file;
    const char* text;  // nullptr: no data directory at all
    const char* said;
    bool json;
};

class BrokenDataFileTest : public DataFileTestTest, public ::testing::WithParamInterface<BrokenFileCase> {};

TEST_P(BrokenDataFileTest, IsSaidOnceAndLeftAsItWas) {
    const BrokenFileCase& c = GetParam();
    // An empty string would still be written as a file. Only a null text takes the data directory
    // away, and that has to happen before Run adds the component.
    if (c.text)
        Write(c.file, c.text);
    else
        bt::DataPath::Set("");
    if (c.json) {
        EXPECT_EQ(Run<JsonTest>().readBack, -1);
    } else {
        EXPECT_EQ(Run<XMLTest>().readCount, -1);
    }
    // Lines of any level count here, so a warning beside the expected message would fail the test
    // too.
    ASSERT_EQ(log.Lines().size(), 1u) << log.Lines().back().text;
    EXPECT_NE(log.Lines()[0].text.find(c.said), std::string::npos) << log.Lines()[0].text;
    if (c.text) {
        EXPECT_EQ(ReadWholeFile(dataDir + "/" + c.file), c.text);
    }
}

INSTANTIATE_TEST_SUITE_P(
    ToolsDataFiles, BrokenDataFileTest,
    ::testing::Values(BrokenFileCase{"MalformedXml", "XMLTest.xml", "<Tests><Test id=\"1\"></Tests>", "XMLTest.xml", false},
                      BrokenFileCase{"MalformedJson", "TestWarp.Json", "{\"tests\": [", "is not a JSON object", true},
                      BrokenFileCase{"XmlWithoutDataDirectory", "", nullptr, "has no data directory", false},
                      BrokenFileCase{"JsonWithoutDataDirectory", "", nullptr, "has no data directory", true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace DataFileTestsTests
