#include "app/session/GameSounds.h"

#include <array>

#include "platform/audio/SoundCatalogue.h"

namespace {

// Volumes balance the effects against the music; the spreads keep repeated sounds from sounding
// mechanical; the voice limits keep bursts (coins, landing pieces) from piling up.
constexpr std::array<bt::SoundEntry, 12> kGameSounds{{
    {"Music", "music.wav", {.volume = 0.6f, .pitchSpread = 0.0f, .maxVoices = 1}},
    {"Dig", "dig.wav", {.volume = 0.35f, .pitchSpread = 0.0f, .maxVoices = 1}},
    {"PieceLand", "land.wav", {.volume = 0.5f, .pitchSpread = 0.12f, .maxVoices = 3}},
    {"Unload", "unload.wav", {.volume = 0.5f, .pitchSpread = 0.1f, .maxVoices = 3}},
    {"Crusher", "crusher.wav", {.volume = 0.4f, .pitchSpread = 0.06f, .maxVoices = 2}},
    {"Mixer", "mixer.wav", {.volume = 0.4f, .pitchSpread = 0.05f, .maxVoices = 1}},
    {"RoadFinish", "road.wav", {.volume = 0.7f, .pitchSpread = 0.0f, .maxVoices = 1}},
    {"Horn", "horn.wav", {.volume = 0.45f, .pitchSpread = 0.08f, .maxVoices = 2}},
    {"Coin", "coin.wav", {.volume = 0.45f, .pitchSpread = 0.05f, .maxVoices = 4}},
    {"Upgrade", "upgrade.wav", {.volume = 0.7f, .pitchSpread = 0.0f, .maxVoices = 1}},
    {"Reward", "reward.wav", {.volume = 0.75f, .pitchSpread = 0.0f, .maxVoices = 1}},
    {"Click", "click.wav", {.volume = 0.5f, .pitchSpread = 0.04f, .maxVoices = 2}},
}};

}  // namespace

void LoadGameSounds(bt::Mixer& mixer, const std::string& assetsDir) {
    bt::LoadSounds(mixer, assetsDir + "/audio", kGameSounds);
}
