#pragma once
// Loads a game's sounds once at start: each named WAV file of a folder, with how it plays.
#include <span>
#include <string>
#include <string_view>

#include "platform/audio/Mixer.h"

namespace bt {

struct SoundEntry {
    std::string_view name;  // what the game plays it by
    std::string_view file;  // in the folder
    SoundSettings settings;
};

// Adds each entry's sound to the mixer; a file that cannot be read or decoded is logged with its path
// and why, and skipped, and the rest still load. Returns the count added.
int LoadSounds(Mixer& mixer, const std::string& folder, std::span<const SoundEntry> entries);

}  // namespace bt
