/*
 * Runs JsonHelp against real files in a temporary folder and checks the resulting objects, file
 * contents and log lines. The fixture registers the field names, builds a filled JhWarp and hands
 * it to a JhFile, which supplies both path and data. File and fixture share that one object, so
 * what ReadOverWrite changes shows through warp, while Read returns a separate object.
 */
#include "framework/JsonHelp.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "framework/IJson.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/log/Log.h"
#include "tests/fixtures/TestFiles.h"

namespace {

struct JhRecord {
    int id = 0;
    std::string name;
};
// The defaults, an empty list and a scale of 1, differ from the three records and 2.5 of the
// fixture, so a newly built object can be told from the filled one.
struct JhWarp {
    std::vector<JhRecord> tests;
    float scale = 1;
};

class JhFile : public IJson {
public:
    JhFile() = default;
    explicit JhFile(std::string path) : path(std::move(path)) {}

    std::string Path() const override { return path; }
    JsonData Data() const override { return data; }
    void SetData(JsonData value) override { data = std::move(value); }

    std::string path;
    JsonData data;
};
// Not in the registry: the log names it by its compiled name.
class JhLooseFile : public JhFile {
public:
    using JhFile::JhFile;
};

// Runs from SetUp, once per test, on a global registry, so adding a type again has to be harmless.
void RegisterJsonFixtures() {
    bt::TypeRegistry& types = bt::TypeRegistry::Global();
    types.Add<JhRecord>().Field("id", &JhRecord::id).Field("name", &JhRecord::name);
    types.Add<JhWarp>().Field("tests", &JhWarp::tests).Field("scale", &JhWarp::scale);
    types.Add<JhFile>();
}

// The temporary stream closes at the end of the statement, so the text is on disk when this
// returns. Opening it also empties an existing file.
void WriteAll(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

class JsonHelpTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterJsonFixtures();
        std::filesystem::create_directories(folder);
        // A file left by an earlier run would spoil the tests that expect none to be there.
        std::remove(path.c_str());
        warp = std::make_shared<JhWarp>();
        warp->tests = {{1, "one"}, {2, "two"}, {3, "three"}};
        warp->scale = 2.5f;
        file.SetData(JsonData::Of(warp));
    }
    void TearDown() override { std::remove(path.c_str()); }

    const std::string folder = testing::TempDir() + "blacktop-jsonhelp";
    // The running test's name gives every test its own file. Member order matters: folder, path
    // and file are each built from the one before.
    const std::string path =
        folder + "/" + testing::UnitTest::GetInstance()->current_test_info()->name() + ".Json";
    bt::MemoryLogSink log;
    std::shared_ptr<JhWarp> warp;
    JhFile file{path};
};

TEST_F(JsonHelpTest, SavedDataReadsBackAsANewObjectWithTheSameFields) {
    JsonHelp::Save(file);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, bt::LogLevel::Info);
    EXPECT_EQ(log.Lines()[0].text, "<color=cyan>Json: " + std::string(bt::TypeName<JhFile>()) + " save</color>");

    std::shared_ptr<JhWarp> read = JsonHelp::Read<JhWarp>(file);
    ASSERT_NE(read, nullptr);
    EXPECT_NE(read, warp);
    ASSERT_EQ(read->tests.size(), 3u);
    EXPECT_EQ(read->tests[2].id, 3);
    EXPECT_EQ(read->tests[2].name, "three");
    EXPECT_FLOAT_EQ(read->scale, 2.5f);
    EXPECT_EQ(log.Count(bt::LogLevel::Error), 0);
}

TEST_F(JsonHelpTest, SaveReplacesWhatTheFileHeldAndNamesAnUnregisteredSaverByItsClass) {
    // Far longer than the saved JSON, so a tail left over from the old text would make the parse
    // below fail.
    WriteAll(path, std::string(4000, 'x'));
    JhLooseFile loose(path);
    loose.SetData(JsonData::Of(warp));
    JsonHelp::Save(loose);

    // With exceptions turned off, bad text gives a discarded value instead of a throw, and the
    // assertion can report it.
    const auto saved = nlohmann::json::parse(ReadWholeFile(path), nullptr, false);
    ASSERT_FALSE(saved.is_discarded());
    EXPECT_EQ(saved["tests"][0], nlohmann::json::parse(R"({"id": 1, "name": "one"})"));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("JhLooseFile save</color>"), std::string::npos) << log.Lines()[0].text;
}

TEST_F(JsonHelpTest, ReadOverWriteFillsTheOwnDataInPlaceAndKeepsFieldsTheFileLeavesOut) {
    // Only scale is present: the object in place must keep its three records, while a newly read
    // one has none.
    WriteAll(path, R"({"scale": 3})");
    JsonHelp::ReadOverWrite(file);
    EXPECT_EQ(file.Data().object, warp);
    EXPECT_FLOAT_EQ(warp->scale, 3.0f);
    EXPECT_EQ(warp->tests.size(), 3u);

    std::shared_ptr<JhWarp> fresh = JsonHelp::Read<JhWarp>(file);
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->tests.empty()) << "a new object keeps its own defaults";
    EXPECT_EQ(log.Count(bt::LogLevel::Error), 0);
}

TEST_F(JsonHelpTest, AMissingFileIsAnErrorInTheColourOfEachReader) {
    // Call order decides the indexes below: Read logs first, in cyan, then ReadOverWrite in
    // magenta.
    EXPECT_EQ(JsonHelp::Read<JhWarp>(file), nullptr);
    JsonHelp::ReadOverWrite(file);

    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].level, bt::LogLevel::Error);
    EXPECT_EQ(log.Lines()[0].text, "<color=cyan>Json " + path + " not found</color>");
    EXPECT_EQ(log.Lines()[1].level, bt::LogLevel::Error);
    EXPECT_EQ(log.Lines()[1].text, "<color=magenta>Json " + path + " not found</color>");
    EXPECT_FLOAT_EQ(warp->scale, 2.5f);
}

TEST_F(JsonHelpTest, AFileThatIsNotAJsonObjectChangesNothing) {
    // A cut-off object, an array at the top level and an empty file. The first holds a complete
    // scale of 9 before the break, so a scale still at 2.5 shows that no field is applied until
    // the whole text has parsed.
    for (const char* text : {R"({"scale": 9, "tests": [)", "[1, 2]", ""}) {
        WriteAll(path, text);
        log.Clear();
        JsonHelp::ReadOverWrite(file);
        EXPECT_EQ(JsonHelp::Read<JhWarp>(file), nullptr) << text;
        EXPECT_FLOAT_EQ(warp->scale, 2.5f) << text;
        EXPECT_EQ(warp->tests.size(), 3u) << text;
        // One error from each reader. The log is cleared every round, so earlier rounds do not add
        // to the count.
        ASSERT_EQ(log.Count(bt::LogLevel::Error), 2) << text;
        EXPECT_NE(log.Lines()[0].text.find("Json " + path), std::string::npos) << log.Lines()[0].text;
    }
}

TEST_F(JsonHelpTest, AFileNestedTooDeepOrWithNumbersNoFieldHoldsChangesOnlyWhatItMay) {
    // The brackets balance, so depth alone is the reason for refusal. The valid scale of 1 in
    // front of them must not be applied either.
    WriteAll(path, R"({"scale": 1, "tests": )" + std::string(100000, '[') + std::string(100000, ']') + "}");
    JsonHelp::ReadOverWrite(file);
    EXPECT_FLOAT_EQ(warp->scale, 2.5f);
    EXPECT_TRUE(log.Contains("Json " + path + " is not a JSON object (nested deeper than 64 levels at line 1)"));

    log.Clear();
    // 1e39 is above the largest float, about 3.4e38, and 1e20 is above the largest int. Here only
    // the offending numbers are skipped: scale stays 2.5, but the list still goes from three
    // records to two and the second id becomes 7.
    WriteAll(path, R"({"scale": 1e39, "tests": [{"id": 1e20}, {"id": 7}]})");
    JsonHelp::ReadOverWrite(file);
    EXPECT_FLOAT_EQ(warp->scale, 2.5f);
    ASSERT_EQ(warp->tests.size(), 2u);
    EXPECT_EQ(warp->tests[1].id, 7);
    EXPECT_TRUE(log.Contains("Json " + path + ": scale: expected a finite number a float holds, got 1e+39"));
    EXPECT_TRUE(log.Contains("expected a whole number an int holds, got 1e+20"));
}

TEST_F(JsonHelpTest, AWrongFieldIsReportedByNameAndTheOthersAreStillRead) {
    WriteAll(path, R"({"scale": "big", "tests": [{"id": 5}], "colour": 1})");
    JsonHelp::ReadOverWrite(file);
    EXPECT_FLOAT_EQ(warp->scale, 2.5f);
    ASSERT_EQ(warp->tests.size(), 1u);
    EXPECT_EQ(warp->tests[0].id, 5);
    EXPECT_TRUE(log.Contains("Json " + path + ": scale: expected a number, got \"big\""));
    EXPECT_TRUE(log.Contains("Json " + path + ": unknown field \"colour\" of JhWarp"));
}

TEST_F(JsonHelpTest, SavingWithoutDataOrToAMissingFolderIsAnErrorAndWritesNothing) {
    // Has a path but no data. SetUp removed the file, so one found afterwards could only come from
    // this Save.
    JhFile empty(path);
    JsonHelp::Save(empty);
    EXPECT_FALSE(std::filesystem::exists(path));

    // SetUp creates only the outer folder, so the write fails; Save is not expected to create the
    // missing one.
    JhFile nowhere(folder + "/missing/TestWarp.Json");
    nowhere.SetData(JsonData::Of(warp));
    JsonHelp::Save(nowhere);

    EXPECT_EQ(log.Count(bt::LogLevel::Error), 2);
    EXPECT_EQ(log.Count(bt::LogLevel::Info), 0);
    EXPECT_TRUE(log.Contains(path + ": there is no registered data object to save"));
    EXPECT_TRUE(log.Contains(folder + "/missing/TestWarp.Json could not be written"));
}

}  // namespace
