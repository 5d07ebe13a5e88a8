#pragma once
// The game's mixer: short effects, held loops and one music stream, mixed into interleaved stereo
// float frames at the output's rate. A device pulls frames with Mix(); nothing here knows a device.
// Sounds are added once at start; after that nothing allocates, in Mix() or in the calls that play.
// Loudness stays sane by three means: each sound has a voice limit (a new voice takes over the
// oldest one of its sound), the sum has headroom, and a limiter turns the whole mix down rather
// than let a sample clip.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/SoundClip.h"

namespace bt {

// How a sound plays, fixed when it is added.
struct SoundSettings {
    float volume = 1.0f;       // gain, 0..1
    float pitchSpread = 0.0f;  // each play's pitch (and speed) is a factor drawn from 1 +- this
    int maxVoices = 4;         // voices of this sound at once; a new one takes over the oldest
};

// An index into the mixer's sounds; kNoSound for a name it does not know.
using SoundId = int;
inline constexpr SoundId kNoSound = -1;

class Mixer {
public:
    static constexpr int kVoices = 24;
    static constexpr int kSounds = 32;
    // How long a held loop keeps playing after its last Hold(), and how long it fades out.
    static constexpr float kHoldSeconds = 0.15f;
    static constexpr float kLoopFadeSeconds = 0.08f;
    static constexpr float kMusicSwitchSeconds = 0.5f;  // music turned off or on fades this long
    // The largest frame count one Mix() pass handles; longer requests are mixed in passes.
    static constexpr int kMaxPassFrames = 4096;
    // The sum of all voices at this gain leaves room for a few loud ones before the limiter acts.
    static constexpr float kHeadroom = 0.8f;

    explicit Mixer(int outputRate = 44100);

    // At start only (allocates). kNoSound when the table is full.
    SoundId Add(std::string name, SoundClip clip, SoundSettings settings);
    SoundId Find(std::string_view name) const;
    std::string_view Name(SoundId sound) const;
    int SoundCount() const { return static_cast<int>(sounds.size()); }
    int OutputRate() const { return outputRate; }

    // One play of an effect at volume times its own, pitch varied by its spread.
    void Play(SoundId sound, float volume = 1.0f);
    // Starts the sound as a loop, or keeps its loop going; it fades out kHoldSeconds after the last call.
    void Hold(SoundId sound);
    // Crossfades from the music playing (if any) to this one, looped. Playing the same music again
    // changes nothing.
    void PlayMusic(SoundId sound, float fadeSeconds = 1.0f);
    // Off fades the music out and keeps it running silently, so turning it on again resumes in time;
    // before any music plays it takes hold at once.
    void SetMusicEnabled(bool enabled);
    bool MusicEnabled() const { return musicEnabled; }
    // Paused, Mix() gives silence and every voice, fade and hold waits where it is.
    void SetPaused(bool paused) { this->paused = paused; }
    bool Paused() const { return paused; }

    // Fills frames.size() / 2 stereo frames.
    void Mix(std::span<float> frames);

    // What played, for reports and tests.
    int Started(SoundId sound) const;       // plays, holds and music starts since the mixer was made
    int ActiveVoices(SoundId sound) const;  // voices of the sound sounding now
    SoundId Music() const;                  // the music faded in last, or kNoSound
    float LastPeak() const { return lastPeak; }         // the loudest sample of the last Mix()
    float Peak() const { return peak; }                 // the loudest sample mixed so far
    std::int64_t FramesMixed() const { return framesMixed; }
    std::size_t DecodedBytes() const;                    // the samples of every sound held

private:
    struct Sound {
        std::string name;
        SoundClip clip;
        SoundSettings settings;
        int started = 0;
    };
    struct Voice {
        SoundId sound = kNoSound;
        double position = 0.0;  // in the clip's samples
        float step = 1.0f;      // clip samples per output frame
        float gain = 1.0f;
        float fade = 1.0f;      // 0..1, moving by fadeStep each frame
        float fadeStep = 0.0f;
        bool loop = false;
        float holdLeft = 0.0f;  // seconds; held loops only
        std::uint32_t order = 0;  // start order, to find the oldest
    };

    int FreeVoice(SoundId sound);
    Voice& Start(int voice, SoundId sound, float gain, float pitch, bool loop);
    void MixVoice(Voice& voice, float gain, std::span<float> mono);
    void MixPass(std::span<float> frames);
    float NextRandom();  // 0..1
    static float FadeStep(float seconds, int rate);

    int outputRate;
    std::vector<Sound> sounds;
    std::array<Voice, kVoices> voices{};
    std::array<Voice, 2> music{};  // the music playing; the one fading out
    std::vector<float> mono;       // one pass, reserved at start
    bool musicEnabled = true;
    float musicGain = 1.0f;  // the on/off fade
    bool paused = false;
    float limiterGain = 1.0f;
    float lastPeak = 0.0f;
    float peak = 0.0f;
    std::uint32_t nextOrder = 1;
    // Pitch variation has a source of its own, so sound never shifts the game's seeded random draws.
    std::uint32_t randomState = 0x9E3779B9u;
    std::int64_t framesMixed = 0;
};

}  // namespace bt
