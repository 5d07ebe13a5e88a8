/*
 * Collects the state of the running game into one JSON object and writes such an object to a file.
 * BuildStateReport combines the clock, the managers, the reports of the separate areas and the
 * haptics counts, and calls AudioReport when there is a current mixer. The game state, tutorial
 * and audio keys are left out when their source does not exist.
 */
#include "app/runner/StateReport.h"

#include <fstream>

#include "framework/Manager/GameManager.h"
#include "framework/Manager/LevelManager.h"
#include "framework/Manager/MoneyManager.h"
#include "framework/PlayerPrefsHelp.h"
#include "gameplay/containers/ContainersReport.h"
#include "gameplay/player/WorkerReport.h"
#include "platform/audio/Audio.h"
#include "platform/core/World.h"
#include "platform/haptics/HapticsRecorder.h"
#include "platform/log/Log.h"
#include "ui/panels/PanelsReport.h"
#include "ui/tutorial/TutorialManager.h"
#include "world/cracks/CracksReport.h"
#include "world/level/LevelReport.h"

// Only the clock and the containers are read through world; the managers and the other reports are
// reached globally, so they describe whatever is current at the call.
nlohmann::json BuildStateReport(bt::World& world, const bt::HapticsRecorder& haptics) {
    const bt::Clock& clock = world.GetClock();
    // Copied first, so lines logged while the rest is gathered are not counted.
    bt::LogCounts counts = bt::Log::Counts();
    nlohmann::json state = {
        {"frame", clock.FrameCount()},
        {"time", clock.Time()},
        {"log", {{"info", counts.info}, {"warning", counts.warning}, {"error", counts.error}}},
    };
    using namespace ZOLVEK::Manager;
    // A scene without a GameManager has no game state; asking would boot one.
    if (const GameManager* game = GameManager::Existing()) state["gameState"] = GameStateName(game->state);
    state["level"] = LevelManager::Instance()->Level();
    state["money"] = MoneyManager::Instance()->Money();
    // Read from the stored levels: making the upgrade objects here would register buttons.
    for (const char* upgrade : {"ShovelCapacity", "AsphaltCapacity"})
        state["upgrades"][upgrade] = PlayerPrefsHelp::GetInt(upgrade, 1);
    if (const TutorialManager* tutorial = TutorialManager::Existing())
        state["tutorial"] = static_cast<int>(tutorial->curTutorial);
    state["worker"] = WorkerReport();
    state["containers"] = ContainersReport(world);
    state["roads"] = RoadsReport();
    // Merges the report's own top-level keys into state instead of nesting them, so a key of the
    // same name set earlier would be replaced.
    state.update(TownReport());
    state["cracks"] = CracksReport();
    state.update(PanelsReport());
    for (bt::HapticKind kind : bt::kHapticKinds)
        state["haptics"][std::string(bt::HapticKindName(kind))] = haptics.Count(kind);
    if (const bt::Mixer* mixer = bt::Audio::Current()) state["audio"] = AudioReport(*mixer);
    return state;
}

nlohmann::json AudioReport(const bt::Mixer& mixer) {
    // Starts as an object so that a mixer without sounds gives {} and not null.
    nlohmann::json started = nlohmann::json::object();
    for (bt::SoundId sound = 0; sound < mixer.SoundCount(); ++sound)
        started[std::string(mixer.Name(sound))] = mixer.Started(sound);
    return {{"started", started},
            {"music", std::string(mixer.Name(mixer.Music()))},
            {"musicOn", mixer.MusicEnabled()},
            {"paused", mixer.Paused()},
            {"peak", mixer.Peak()}};
}

bool WriteStateReport(const nlohmann::json& state, const std::string& path) {
    std::ofstream out(path, std::ios::trunc);
    out << state.dump(2) << '\n';
    // A failed open leaves the stream in a failed state and the output above does nothing, so this
    // one check also covers the open.
    if (!out) {
        bt::Log::Error("cannot write the state file \"" + path + "\"");
        return false;
    }
    return true;
}
