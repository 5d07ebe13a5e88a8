#pragma once
// A decoded sound: mono 16-bit samples at their own rate, as the mixer plays them. The WAV reader
// takes 8- or 16-bit PCM, mono or stereo (averaged to mono), and names the source in what it refuses.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace bt {

struct SoundClip {
    std::vector<std::int16_t> samples;
    int sampleRate = 0;  // samples per second

    float Seconds() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0.0f; }
};

// Empty, with error set to "<source>: why", for anything but a PCM WAV with at least one sample.
std::optional<SoundClip> DecodeWav(std::span<const std::uint8_t> bytes, std::string_view source, std::string& error);

}  // namespace bt
