/*
 * Builds WAV files in memory, byte by byte, and checks what the decoder makes of them. Files it
 * accepts must come out as mono 16-bit samples; files it refuses must give an exact message with
 * the file's name and the reason.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/SoundClip.h"

namespace {

// Appends the low `size` bytes of the value, lowest first, as RIFF stores numbers: 22050 in 4
// bytes becomes 0x22, 0x56, 0, 0.
void PutLe(std::vector<std::uint8_t>& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// A RIFF WAVE file of the given format around the data bytes.
std::vector<std::uint8_t> WavFile(int format, int channels, int rate, int bits, const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> bytes{'R', 'I', 'F', 'F'};
    // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the format chunk and 8
    // for the data chunk's header make 36, plus the data.
    PutLe(bytes, static_cast<std::uint32_t>(36 + data.size()), 4);
    for (char c : std::string("WAVEfmt ")) bytes.push_back(static_cast<std::uint8_t>(c));
    PutLe(bytes, 16, 4);
    PutLe(bytes, static_cast<std::uint32_t>(format), 2);
    PutLe(bytes, static_cast<std::uint32_t>(channels), 2);
    PutLe(bytes, static_cast<std::uint32_t>(rate), 4);
    PutLe(bytes, static_cast<std::uint32_t>(rate * channels * bits / 8), 4);
    PutLe(bytes, static_cast<std::uint32_t>(channels * bits / 8), 2);
    PutLe(bytes, static_cast<std::uint32_t>(bits), 2);
    for (char c : std::string("data")) bytes.push_back(static_cast<std::uint8_t>(c));
    PutLe(bytes, static_cast<std::uint32_t>(data.size()), 4);
    bytes.insert(bytes.end(), data.begin(), data.end());
    return bytes;
}

TEST(SoundClipTest, PcmWavsDecodeToMonoSixteenBitSamples) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> file;
        std::vector<std::int16_t> samples;
    };
    // 0x4000 is 16384, low byte first. The stereo pair 16384 and 8192 averages to 12288. 8-bit
    // samples are unsigned around 128, so each becomes (byte - 128) * 256.
    const Case cases[] = {
        {"16-bit mono", WavFile(1, 1, 22050, 16, {0x00, 0x40, 0x00, 0xC0}), {16384, -16384}},
        {"16-bit stereo, averaged", WavFile(1, 2, 22050, 16, {0x00, 0x40, 0x00, 0x20}), {12288}},
        {"8-bit mono, centred", WavFile(1, 1, 8000, 8, {128, 255, 0}), {0, 127 * 256, -128 * 256}},
    };
    for (const Case& c : cases) {
        std::string error;
        const std::optional<bt::SoundClip> clip = bt::DecodeWav(c.file, "x.wav", error);
        ASSERT_TRUE(clip) << c.what << ": " << error;
        EXPECT_EQ(clip->samples, c.samples) << c.what;
    }
}

TEST(SoundClipTest, WhatIsNotAPcmWavIsRefusedNamingTheFileAndWhy) {
    std::vector<std::uint8_t> truncated = WavFile(1, 1, 22050, 16, {0, 0, 0, 0});
    // The data chunk still declares 4 bytes but only 2 are left, so its end lies beyond the file.
    truncated.resize(truncated.size() - 2);
    struct Case {
        std::vector<std::uint8_t> file;
        std::string message;
    };
    // Each file has one main fault so that the message can be pinned down. The 32-bit file of
    // format 3 has two, and must be reported as not PCM rather than for its bit depth.
    const Case cases[] = {
        {{'O', 'g', 'g', 'S', 0, 0, 0, 0, 0, 0, 0, 0}, "music.wav: not a RIFF WAVE file"},
        {WavFile(3, 1, 22050, 32, {0, 0, 0, 0}), "music.wav: not PCM (only uncompressed WAV is read)"},
        {WavFile(1, 6, 22050, 16, {0, 0}), "music.wav: neither mono nor stereo"},
        {WavFile(1, 1, 22050, 24, {0, 0, 0}), "music.wav: neither 8 nor 16 bits per sample"},
        {WavFile(1, 1, 100, 16, {0, 0}), "music.wav: a sample rate outside 8000..192000"},
        {WavFile(1, 1, 22050, 16, {}), "music.wav: no samples"},
        {truncated, "music.wav: a chunk runs past the end of the file"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(bt::DecodeWav(c.file, "music.wav", error));
        EXPECT_EQ(error, c.message);
    }
}

}  // namespace
