#pragma once
// The state JSON written at the end of a headless run. Fields of facilities that do not exist
// yet are absent rather than empty.
#include <string>

#include <nlohmann/json.hpp>

namespace bt {
class HapticsRecorder;
class Mixer;
class World;
}  // namespace bt

nlohmann::json BuildStateReport(bt::World& world, const bt::HapticsRecorder& haptics);
// What the mixer started per sound, the music, whether it is on and paused, and the loudest sample.
nlohmann::json AudioReport(const bt::Mixer& mixer);
// Logs and returns false when the file cannot be written.
bool WriteStateReport(const nlohmann::json& state, const std::string& path);
