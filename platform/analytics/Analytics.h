#pragma once
// The analytics facility: initialisation and one custom dimension, kept as a local event log and
// sent nowhere. Events stay in memory for the run (the web page keeps no files) and, where the runner
// has a data directory, are appended to "<data directory>/analytics.jsonl", one JSON object a line.
#include <string>
#include <string_view>
#include <vector>

namespace bt {

struct AnalyticsEvent {
    std::string name;   // "initialise", "customDimension01"
    std::string value;  // the dimension's value; empty for initialise
    friend bool operator==(const AnalyticsEvent&, const AnalyticsEvent&) = default;
};

class Analytics {
public:
    Analytics() = delete;

    static void Initialize();
    static void SetCustomDimension01(std::string_view value);
    // This run's events, oldest first; emptied when the world is torn down.
    static const std::vector<AnalyticsEvent>& Events();
    // The file the events are appended to; empty without a data directory.
    static std::string LogFile();

private:
    static void Record(AnalyticsEvent event);
};

}  // namespace bt
