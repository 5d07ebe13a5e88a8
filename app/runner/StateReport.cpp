#include "app/runner/StateReport.h"

#include <fstream>

#include "platform/core/World.h"
#include "platform/log/Log.h"

nlohmann::json BuildStateReport(bt::World& world) {
    const bt::Clock& clock = world.GetClock();
    bt::LogCounts counts = bt::Log::Counts();
    return {
        {"frame", clock.FrameCount()},
        {"time", clock.Time()},
        {"log", {{"info", counts.info}, {"warning", counts.warning}, {"error", counts.error}}},
    };
}

bool WriteStateReport(const nlohmann::json& state, const std::string& path) {
    std::ofstream out(path, std::ios::trunc);
    out << state.dump(2) << '\n';
    if (!out) {
        bt::Log::Error("cannot write the state file \"" + path + "\"");
        return false;
    }
    return true;
}
