/*
 * Decodes a WAV file held in memory into mono 16-bit samples. DecodeWav walks the chunks, checks
 * the format through ReadFormat and remembers where the sample data lies, then converts after the
 * walk, so the two chunks may come in either order. Refusals go through Refuse, which puts the
 * source name before the reason.
 */
#include "platform/audio/SoundClip.h"

namespace bt {
namespace {

// Builds the value from its highest byte down, whatever the machine's own byte order: bytes 34 12
// give 0x1234. The caller must have checked that the bytes are there.
std::uint32_t ReadLe(std::span<const std::uint8_t> bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
    return value;
}

bool Refuse(std::string& error, std::string_view source, std::string_view why) {
    error = std::string(source) + ": " + std::string(why);
    return false;
}

struct WavFormat {
    int channels = 0;
    int sampleRate = 0;
    int bits = 0;
};

bool ReadFormat(std::span<const std::uint8_t> chunk, WavFormat& format, std::string_view source, std::string& error) {
    if (chunk.size() < 16) return Refuse(error, source, "the fmt chunk is shorter than 16 bytes");
    constexpr std::uint32_t kPcm = 1;
    if (ReadLe(chunk, 0, 2) != kPcm) return Refuse(error, source, "not PCM (only uncompressed WAV is read)");
    format.channels = static_cast<int>(ReadLe(chunk, 2, 2));
    format.sampleRate = static_cast<int>(ReadLe(chunk, 4, 4));
    format.bits = static_cast<int>(ReadLe(chunk, 14, 2));
    if (format.channels != 1 && format.channels != 2) return Refuse(error, source, "neither mono nor stereo");
    if (format.bits != 8 && format.bits != 16) return Refuse(error, source, "neither 8 nor 16 bits per sample");
    // A stored rate too large for int turns negative in the cast and is refused here too.
    if (format.sampleRate < 8000 || format.sampleRate > 192000)
        return Refuse(error, source, "a sample rate outside 8000..192000");
    return true;
}

std::int16_t SampleAt(std::span<const std::uint8_t> data, std::size_t at, int bits) {
    // 8-bit WAV samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0 and 255
    // becomes 32512.
    if (bits == 8) return static_cast<std::int16_t>((static_cast<int>(data[at]) - 128) * 256);
    return static_cast<std::int16_t>(ReadLe(data, at, 2));
}

}  // namespace

std::optional<SoundClip> DecodeWav(std::span<const std::uint8_t> bytes, std::string_view source, std::string& error) {
    if (bytes.size() < 12 || ReadLe(bytes, 0, 4) != 0x46464952u || ReadLe(bytes, 8, 4) != 0x45564157u) {
        Refuse(error, source, "not a RIFF WAVE file");
        return std::nullopt;
    }
    WavFormat format;
    bool haveFormat = false;
    std::span<const std::uint8_t> data;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint32_t id = ReadLe(bytes, at, 4);
        const std::size_t size = ReadLe(bytes, at + 4, 4);
        const std::size_t body = at + 8;
        // Compared with what remains, so a huge size cannot wrap an addition; the loop condition
        // keeps the subtraction from going below zero.
        if (size > bytes.size() - body) {
            Refuse(error, source, "a chunk runs past the end of the file");
            return std::nullopt;
        }
        const std::span<const std::uint8_t> chunk = bytes.subspan(body, size);
        if (id == 0x20746d66u) {  // "fmt "
            if (!ReadFormat(chunk, format, source, error)) return std::nullopt;
            haveFormat = true;
        } else if (id == 0x61746164u) {  // "data"
            data = chunk;
        }
        // RIFF chunks are padded to an even length: a body of 5 bytes at 20 puts the next chunk at
        // 26.
        at = body + size + (size & 1);
    }
    if (!haveFormat) {
        Refuse(error, source, "no fmt chunk");
        return std::nullopt;
    }
    // Cannot be zero, since ReadFormat accepted the channels and bits. 16-bit stereo gives 4, and
    // the division below drops an incomplete last frame.
    const std::size_t frameBytes = static_cast<std::size_t>(format.channels * format.bits / 8);
    const std::size_t frames = data.size() / frameBytes;
    if (frames == 0) {
        Refuse(error, source, "no samples");
        return std::nullopt;
    }
    SoundClip clip;
    clip.sampleRate = format.sampleRate;
    clip.samples.resize(frames);
    const std::size_t sampleBytes = static_cast<std::size_t>(format.bits / 8);
    for (std::size_t frame = 0; frame < frames; ++frame) {
        int sum = 0;
        for (int channel = 0; channel < format.channels; ++channel)
            sum += SampleAt(data, frame * frameBytes + static_cast<std::size_t>(channel) * sampleBytes, format.bits);
        // The sum is an int, so two samples of 30000 add up to 60000 without overflow before the
        // division brings them back to 30000.
        clip.samples[frame] = static_cast<std::int16_t>(sum / format.channels);
    }
    return clip;
}

}  // namespace bt
