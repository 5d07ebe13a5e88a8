#include "world/tools/JsonTest.h"

#include <filesystem>

#include "framework/Extend.h"
#include "framework/JsonHelp.h"
#include "platform/files/DataPath.h"

std::string JsonTest::Path() const {
    const std::string& folder = bt::DataPath::Get();
    return folder.empty() ? std::string() : folder + "/TestWarp.Json";
}

void JsonTest::Run() {
    const std::string path = Path();
    if (path.empty()) {
        Extend::Warn("JsonTest on " + GetGameObject().Path() + ": this target has no data directory, so no TestWarp.Json is saved");
        return;
    }
    // A file there that does not read is said once and kept as it is.
    std::error_code ignored;
    if (std::filesystem::exists(path, ignored) && !JsonHelp::Read<TestWarp>(*this)) return;
    std::filesystem::create_directories(bt::DataPath::Get(), ignored);  // a failure shows as the save's

    auto warp = std::make_shared<TestWarp>();
    warp->tests = {{1, "one"}, {2, "two"}, {3, "three"}};
    data = JsonData::Of(warp);
    JsonHelp::Save(*this);
    if (!std::filesystem::exists(path, ignored)) return;  // the save said why
    if (std::shared_ptr<TestWarp> read = JsonHelp::Read<TestWarp>(*this)) readBack = static_cast<int>(read->tests.size());
}
