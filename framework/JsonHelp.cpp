/*
 * Writes a target's data object to its file and fills it back, field by field through the object's
 * registered class. Save and Fill both ask the target for its path; ReadOverWrite is Fill applied
 * to the object the target already holds. Failures are logged, and during a read DataFileReader
 * collects the field problems and puts the file's path before each.
 */
#include "framework/JsonHelp.h"

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <typeinfo>

#include "framework/Extend.h"
#include "framework/ReflectionHelp.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/parse/JsonText.h"

namespace {

// Problems inside a data file go to the log under the file's path.
class DataFileReader final : public bt::FieldReader {
public:
    explicit DataFileReader(std::string path) : path(std::move(path)) {}

    void Fail(std::string message) override { Extend::Error("Json " + path + ": " + message); }
    // A data file lives outside any scene, so there is nothing for a path to point into.
    void Reference(std::string, std::string wanted) override {
        Fail("a reference to " + wanted + " cannot be read from a data file");
    }
    std::shared_ptr<const bt::Template> LoadTemplate(std::string_view assetPath) override {
        bt::AssetDatabase* assets = bt::AssetDatabase::Current();
        return assets ? assets->LoadTemplate(assetPath, false) : nullptr;
    }

private:
    std::string path;
};

}  // namespace

void JsonHelp::Save(const IJson& target) {
    const std::string path = target.Path();
    const JsonData data = target.Data();
    // Tested before the file is opened, because opening truncates it: a target without data keeps
    // its old file.
    if (!data) {
        Extend::Error("Json " + path + ": there is no registered data object to save");
        return;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // The replace handler substitutes invalid UTF-8 in strings, where the default one would throw.
    out << data.type->WriteFields(data.object.get()).dump(4, ' ', false, nlohmann::json::error_handler_t::replace);
    // Closed before the test, since buffered text may fail to be written only at this flush.
    out.close();
    if (!out) {
        Extend::Error("Json " + path + " could not be written");
        return;
    }
    Extend::Log(Extend::Colorful("Json: " + ReflectionHelp::FullName(typeid(target)) + " save", "cyan"));
}

void JsonHelp::ReadOverWrite(IJson& target) { Fill(target, target.Data(), "magenta"); }

bool JsonHelp::Fill(const IJson& target, const JsonData& data, std::string_view missingColour) {
    const std::string path = target.Path();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Extend::Error(Extend::Colorful("Json " + path + " not found", missingColour));
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string problem;
    const nlohmann::json json = bt::ParseJsonText(text.str(), problem);
    // Both checks come before ReadFields, so a file that does not parse leaves the data object as
    // it was.
    if (json.is_discarded() || !json.is_object()) {
        Extend::Error("Json " + path + " is not a JSON object" + (problem.empty() ? "" : " (" + problem + ")") +
                      "; nothing was read");
        return false;
    }
    if (!data) {
        Extend::Error("Json " + path + ": there is no registered data object to fill");
        return false;
    }
    // A wrong field is reported and skipped; the rest of the file still counts.
    DataFileReader reader(path);
    data.type->ReadFields(data.object.get(), json, reader);
    return true;
}
