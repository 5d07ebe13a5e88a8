/*
 * Runs a round trip through the XML wrapper on one small file: create, add, read, update, delete.
 * The passes share nothing but the file and its records, so their order matters: the read counts
 * the added record, and the delete takes it out again.
 */
#include "world/tools/XMLTest.h"

#include <filesystem>
#include <string_view>

#include "framework/Extend.h"
#include "framework/XML.h"
#include "platform/files/DataPath.h"
#include "platform/xml/XmlFile.h"

namespace {

constexpr std::string_view XmlTestRoot = "Tests";
constexpr std::string_view XmlTestRecord = "Test";

// Looks only at records directly under the root and returns the first match, or null if there is
// no root or no such id. The result points into the document.
bt::XmlElement* XmlTestRecordWithId(bt::XmlDocument& document, std::string_view id) {
    bt::XmlElement* root = document.Root();
    if (!root) return nullptr;
    for (bt::XmlElement* record : root->Children(XmlTestRecord))
        if (record->Attribute("id") == id) return record;
    return nullptr;
}

}  // namespace

std::string XMLTest::Path() const {
    const std::string& data = bt::DataPath::Get();
    // Only a name: scene data cannot send the file out of the data directory.
    const std::filesystem::path name = std::filesystem::path(fileName).filename();
    // "../a.xml" is cut to "a.xml", while "folder/" leaves no name at all. An empty result tells
    // Run to stop.
    return data.empty() || name.empty() ? std::string() : (std::filesystem::path(data) / name).string();
}

void XMLTest::Run() {
    const std::string path = Path();
    if (path.empty()) {
        Extend::Warn("XMLTest on " + GetGameObject().Path() + ": this target has no data directory, so there is no XML file to test");
        return;
    }
    // A file that is there but does not read is said once, with its line and column, and left alone.
    std::error_code ignored;
    // A missing file passes this test and goes on to be created; only one that exists and fails to
    // load ends the run.
    if (std::filesystem::exists(path, ignored) && !bt::LoadXmlFile(path)) return;
    std::filesystem::create_directories(bt::DataPath::Get(), ignored);  // a failure shows as the save's

    XML xml(path);
    xml.Create([](bt::XmlDocument& document) {
        bt::XmlElement& root = document.SetRoot(std::string(XmlTestRoot));
        for (const char* id : {"1", "2", "3"}) {
            bt::XmlElement& record = root.AddChild(std::string(XmlTestRecord));
            record.SetAttribute("id", id);
            record.SetAttribute("name", std::string("test") + id);
        }
    });
    xml.Add([](bt::XmlDocument& document) {
        bt::XmlElement* root = document.Root();
        // An existing file may load without a root element, so one is made before the record is
        // added.
        if (!root) root = &document.SetRoot(std::string(XmlTestRoot));
        bt::XmlElement& record = root->AddChild(std::string(XmlTestRecord));
        record.SetAttribute("id", "4");
        record.SetAttribute("name", "added");
    });
    xml.Read([this](const bt::XmlDocument& document) {
        const bt::XmlElement* root = document.Root();
        // Counted while record 4 is still in place: a freshly created file gives 4, the three
        // samples and the added one.
        readCount = root ? static_cast<int>(root->Children(XmlTestRecord).size()) : 0;
    });
    xml.UpdateXML([](bt::XmlDocument& document) {
        // Without a record 2 the document is left as it is.
        if (bt::XmlElement* record = XmlTestRecordWithId(document, "2")) record->SetAttribute("name", "updated");
    });
    xml.DeleteXML([](bt::XmlDocument& document) {
        bt::XmlElement* record = XmlTestRecordWithId(document, "4");
        if (record && document.Root()) document.Root()->RemoveChild(*record);
    });
}
