/*
 * Reads WAV files from a folder, decodes them and adds them to the mixer under their entry names,
 * in entry order. A failed entry is logged and takes no id, so later ids shift down.
 */
#include "platform/audio/SoundCatalogue.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "platform/log/Log.h"

namespace bt {

int LoadSounds(Mixer& mixer, const std::string& folder, std::span<const SoundEntry> entries) {
    int added = 0;
    std::vector<std::uint8_t> bytes;
    for (const SoundEntry& entry : entries) {
        const std::string path = folder + "/" + std::string(entry.file);
        std::ifstream file(path, std::ios::binary);
        if (!file) {
            Log::Error("sound \"" + std::string(entry.name) + "\": cannot read " + path);
            continue;
        }
        bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        std::string error;
        std::optional<SoundClip> clip = DecodeWav(bytes, path, error);
        if (!clip) {
            Log::Error("sound \"" + std::string(entry.name) + "\": " + error);
            continue;
        }
        // A clip from DecodeWav has samples and a valid rate, which leaves a full table as the one
        // reason for Add to refuse.
        if (mixer.Add(std::string(entry.name), std::move(*clip), entry.settings) == kNoSound) {
            Log::Error("sound \"" + std::string(entry.name) + "\": the mixer holds no more sounds");
            continue;
        }
        ++added;
    }
    return added;
}

}  // namespace bt
