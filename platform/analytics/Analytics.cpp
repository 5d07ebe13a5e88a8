/*
 * Keeps analytics events in memory and mirrors them to a file. Both recording calls go through
 * Record, which stores first and writes second, so trouble with the file loses no event from
 * memory.
 */
#include "platform/analytics/Analytics.h"

#include <filesystem>
#include <fstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/core/Statics.h"
#include "platform/files/DataPath.h"
#include "platform/log/Log.h"

namespace bt {
namespace {

WorldScoped<std::vector<AnalyticsEvent>> analyticsEvents;

}  // namespace

void Analytics::Initialize() { Record({"initialise", ""}); }

void Analytics::SetCustomDimension01(std::string_view value) { Record({"customDimension01", std::string(value)}); }

const std::vector<AnalyticsEvent>& Analytics::Events() { return analyticsEvents.Get(); }

std::string Analytics::LogFile() {
    const std::string& folder = DataPath::Get();
    return folder.empty() ? std::string() : (std::filesystem::path(folder) / "analytics.jsonl").string();
}

void Analytics::Record(AnalyticsEvent event) {
    analyticsEvents.Get().push_back(event);
    const std::string file = LogFile();
    if (file.empty()) return;
    // A folder that cannot be made is not reported here; the open below then fails and the warning
    // covers it.
    std::error_code ignored;
    std::filesystem::create_directories(DataPath::Get(), ignored);
    nlohmann::json line = {{"event", event.name}};
    if (!event.value.empty()) line["value"] = event.value;
    std::ofstream out(file, std::ios::binary | std::ios::app);
    // Compact output keeps the object on one line, and bytes that are not valid UTF-8 are replaced
    // where dump would otherwise throw.
    out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    // Closing flushes the buffer, so a write that fails only then is still seen by the check
    // below.
    out.close();
    // The event stays in memory; only the file misses it.
    if (!out) Log::Warning("analytics: cannot append to \"" + file + "\"; the event \"" + event.name + "\" is kept in memory only");
}

}  // namespace bt
