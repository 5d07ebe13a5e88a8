/*
 * Turns short effects, held loops and music into one interleaved stereo stream. Play, Hold and
 * PlayMusic fill in slots of fixed voice arrays; sound is made when Mix cuts a request into passes
 * and MixPass sums the active voices into the mono buffer, limits the sum and copies it to both
 * channels. A slot whose sound is kNoSound is free, and MixVoice frees a slot when its clip or its
 * fade ends. A SoundId is an index into sounds, so entries must keep their places. There is no
 * locking, so playing and mixing must not overlap on different threads.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace bt {
namespace {

constexpr float kCeiling = 0.95f;
// The limiter lets go over about half a second, so a burst of coins ducks the mix without pumping.
constexpr float kLimiterReleasePerSecond = 2.0f;

}  // namespace

Mixer::Mixer(int outputRate) : outputRate(outputRate > 0 ? outputRate : 44100) {
    sounds.reserve(kSounds);
    mono.resize(kMaxPassFrames);
}

SoundId Mixer::Add(std::string name, SoundClip clip, SoundSettings settings) {
    if (sounds.size() >= kSounds || clip.samples.empty() || clip.sampleRate <= 0) return kNoSound;
    // At least one voice, or FreeVoice would find the limit reached with no voice of the sound to
    // take over.
    settings.maxVoices = std::clamp(settings.maxVoices, 1, kVoices);
    sounds.push_back({std::move(name), std::move(clip), settings});
    return static_cast<SoundId>(sounds.size() - 1);
}

SoundId Mixer::Find(std::string_view name) const {
    for (std::size_t i = 0; i < sounds.size(); ++i)
        if (sounds[i].name == name) return static_cast<SoundId>(i);
    return kNoSound;
}

std::string_view Mixer::Name(SoundId sound) const {
    if (sound < 0 || sound >= SoundCount()) return {};
    return sounds[static_cast<std::size_t>(sound)].name;
}

// The fade change per output frame: 0.08 s at 44100 gives 1/3528. Zero or negative seconds give 1,
// a whole fade in a single frame. Callers negate it to fade out.
float Mixer::FadeStep(float seconds, int rate) { return seconds > 0.0f ? 1.0f / (seconds * rate) : 1.0f; }

// An xorshift step, which never reaches zero from a nonzero state. The top 24 bits fit a float
// exactly, so the result stays below 1.
float Mixer::NextRandom() {
    randomState ^= randomState << 13;
    randomState ^= randomState >> 17;
    randomState ^= randomState << 5;
    return static_cast<float>(randomState >> 8) / static_cast<float>(1u << 24);
}

// Picks the slot for a new voice, or -1 when held loops of other sounds fill all slots. The lowest
// order marks the oldest voice.
int Mixer::FreeVoice(SoundId sound) {
    int ofSound = 0;
    int oldestOfSound = -1;
    int free = -1;
    int oldestEffect = -1;
    for (int i = 0; i < kVoices; ++i) {
        const Voice& voice = voices[static_cast<std::size_t>(i)];
        if (voice.sound == kNoSound) {
            if (free < 0) free = i;
            continue;
        }
        if (voice.sound == sound) {
            ++ofSound;
            if (oldestOfSound < 0 || voice.order < voices[static_cast<std::size_t>(oldestOfSound)].order)
                oldestOfSound = i;
        }
        // Loops are passed over here, so another sound cannot cut one off; a loop is taken over
        // only when its own sound is at its limit.
        if (!voice.loop && (oldestEffect < 0 || voice.order < voices[static_cast<std::size_t>(oldestEffect)].order))
            oldestEffect = i;
    }
    // The sound's own limit comes before free slots: with maxVoices 4 and four playing, the fifth
    // replaces the oldest even if other slots are empty.
    if (ofSound >= sounds[static_cast<std::size_t>(sound)].settings.maxVoices) return oldestOfSound;
    return free >= 0 ? free : oldestEffect;
}

Mixer::Voice& Mixer::Start(int index, SoundId sound, float gain, float pitch, bool loop) {
    Sound& played = sounds[static_cast<std::size_t>(sound)];
    ++played.started;
    Voice& voice = voices[static_cast<std::size_t>(index)];
    // Clears what the slot's last voice left behind, such as its position, fade and hold time.
    voice = Voice{};
    voice.sound = sound;
    // A 22050 Hz clip on a 44100 Hz output moves 0.5 samples per frame at pitch 1, so pitch
    // changes speed as well.
    voice.step = static_cast<float>(played.clip.sampleRate) / static_cast<float>(outputRate) * pitch;
    voice.gain = gain * played.settings.volume;
    voice.loop = loop;
    voice.order = nextOrder++;
    return voice;
}

void Mixer::Play(SoundId sound, float volume) {
    if (sound < 0 || sound >= SoundCount()) return;
    const int index = FreeVoice(sound);
    if (index < 0) return;
    const float spread = sounds[static_cast<std::size_t>(sound)].settings.pitchSpread;
    // Maps the draw from 0..1 to -1..1: a spread of 0.1 and a draw of 0.75 give a pitch of 1.05.
    const float pitch = 1.0f + spread * (2.0f * NextRandom() - 1.0f);
    Start(index, sound, std::clamp(volume, 0.0f, 1.0f), pitch, false);
}

void Mixer::Hold(SoundId sound) {
    if (sound < 0 || sound >= SoundCount()) return;
    // A loop still sounding is renewed in place, keeping its position and its current fade level,
    // and is not counted as started again.
    for (Voice& voice : voices) {
        if (voice.sound != sound || !voice.loop) continue;
        voice.holdLeft = kHoldSeconds;
        voice.fadeStep = FadeStep(kLoopFadeSeconds, outputRate);  // a loop fading out comes back
        return;
    }
    const int index = FreeVoice(sound);
    if (index < 0) return;
    Voice& voice = Start(index, sound, 1.0f, 1.0f, true);
    voice.holdLeft = kHoldSeconds;
    voice.fade = 0.0f;
    voice.fadeStep = FadeStep(kLoopFadeSeconds, outputRate);
}

void Mixer::PlayMusic(SoundId sound, float fadeSeconds) {
    if (sound < 0 || sound >= SoundCount() || music[0].sound == sound) return;
    Sound& played = sounds[static_cast<std::size_t>(sound)];
    ++played.started;
    // Whatever was still fading out in the second slot is dropped. The copy keeps its fade level,
    // so music replaced halfway through its fade-in sinks from there. With no music before, the
    // copy is an empty slot that MixPass skips.
    music[1] = music[0];
    music[1].fadeStep = -FadeStep(fadeSeconds, outputRate);
    Voice& voice = music[0];
    voice = Voice{};
    voice.sound = sound;
    voice.step = static_cast<float>(played.clip.sampleRate) / static_cast<float>(outputRate);
    voice.gain = played.settings.volume;
    voice.loop = true;
    voice.fade = 0.0f;
    voice.fadeStep = FadeStep(fadeSeconds, outputRate);
    voice.order = nextOrder++;
}

void Mixer::SetMusicEnabled(bool enabled) {
    musicEnabled = enabled;
    // Before any music, the stored choice holds from the first sample.
    if (music[0].sound == kNoSound) musicGain = enabled ? 1.0f : 0.0f;
}

// Adds one voice to the sum, reading between neighbouring samples: position 2.25 between 100 and
// 200 gives 125. On entry the position must lie inside the clip; the end check below keeps that
// true for the next frame and the next pass.
void Mixer::MixVoice(Voice& voice, float gain, std::span<float> into) {
    const std::vector<std::int16_t>& samples = sounds[static_cast<std::size_t>(voice.sound)].clip.samples;
    const double length = static_cast<double>(samples.size());
    constexpr float kToFloat = 1.0f / 32768.0f;
    for (float& out : into) {
        const auto at = static_cast<std::size_t>(voice.position);
        const float frac = static_cast<float>(voice.position - static_cast<double>(at));
        // At the last sample a loop blends towards its first one, while a one-shot repeats the
        // last rather than read past the end.
        const std::size_t next = at + 1 < samples.size() ? at + 1 : (voice.loop ? 0 : at);
        const float sample = (samples[at] + (samples[next] - samples[at]) * frac) * kToFloat;
        out += sample * gain * voice.gain * voice.fade;
        voice.fade = std::min(1.0f, voice.fade + voice.fadeStep);
        // Tested after the step, so a voice that starts at fade 0 and is rising is not taken for
        // one that has faded out.
        if (voice.fade <= 0.0f) {
            voice.sound = kNoSound;
            return;
        }
        voice.position += voice.step;
        if (voice.position >= length) {
            if (!voice.loop) {
                voice.sound = kNoSound;
                return;
            }
            // Keeps the overshoot so the loop stays in time: position 1000.5 in a clip of 1000
            // samples becomes 0.5. The remainder also holds when one step is longer than the whole
            // clip.
            voice.position = std::fmod(voice.position, length);
        }
    }
}

// The count must not exceed kMaxPassFrames, the size of the mono buffer; Mix sees to that.
void Mixer::MixPass(std::span<float> frames) {
    const std::size_t count = frames.size() / 2;
    const std::span<float> sum(mono.data(), count);
    std::fill(sum.begin(), sum.end(), 0.0f);
    const float passSeconds = static_cast<float>(count) / static_cast<float>(outputRate);
    for (Voice& voice : voices) {
        if (voice.sound == kNoSound) continue;
        if (voice.loop) {
            // Hold time runs in mixed time, not in game frames. Once it is used up the fade turns
            // downward, until a new Hold() turns it up again or MixVoice frees the slot.
            voice.holdLeft -= passSeconds;
            if (voice.holdLeft <= 0.0f) voice.fadeStep = -FadeStep(kLoopFadeSeconds, outputRate);
        }
        MixVoice(voice, 1.0f, sum);
    }
    // The on/off fade moves once per pass: passes are a frame long, short against its half second.
    const float musicTarget = musicEnabled ? 1.0f : 0.0f;
    const float musicStep = passSeconds / kMusicSwitchSeconds;
    musicGain = musicGain < musicTarget ? std::min(musicTarget, musicGain + musicStep)
                                        : std::max(musicTarget, musicGain - musicStep);
    // Mixed even when musicGain is 0, because MixVoice is what moves the music's position forward.
    for (Voice& voice : music)
        if (voice.sound != kNoSound) MixVoice(voice, musicGain, sum);

    float summed = 0.0f;
    for (float& sample : sum) {
        sample *= kHeadroom;
        summed = std::max(summed, std::fabs(sample));
    }
    // The gain that brings this pass's loudest sample to the ceiling: a peak of 1.9 allows 0.5.
    const float allowed = summed > kCeiling ? kCeiling / summed : 1.0f;
    const float released = std::min(1.0f, limiterGain + kLimiterReleasePerSecond * passSeconds);
    // After a drop to 0.5, a quiet pass of 0.1 s may rise to 0.7, but not above what its own peak
    // allows.
    const float target = std::min(allowed, released);
    // Down at once, so nothing clips; back up along a ramp, so nothing clicks.
    const float from = std::min(limiterGain, target);
    for (std::size_t i = 0; i < count; ++i) {
        // Counting from i + 1 lands the last frame exactly on the target, where the next pass
        // takes over.
        const float gain = from + (target - from) * static_cast<float>(i + 1) / static_cast<float>(count);
        const float sample = std::clamp(sum[i] * gain, -1.0f, 1.0f);
        lastPeak = std::max(lastPeak, std::fabs(sample));
        frames[2 * i] = sample;
        frames[2 * i + 1] = sample;
    }
    limiterGain = target;
    peak = std::max(peak, lastPeak);
    framesMixed += static_cast<std::int64_t>(count);
}

// Splits a request into passes: 10000 frames become 4096, 4096 and 1808. While paused no voice is
// touched and framesMixed stands still. The last peak is reset here, not in MixPass, so it covers
// all passes of the call.
void Mixer::Mix(std::span<float> frames) {
    if (paused) {
        std::fill(frames.begin(), frames.end(), 0.0f);
        lastPeak = 0.0f;
        return;
    }
    lastPeak = 0.0f;
    for (std::size_t done = 0; done + 1 < frames.size();) {
        const std::size_t pass = std::min<std::size_t>((frames.size() - done) / 2, kMaxPassFrames);
        MixPass(frames.subspan(done, pass * 2));
        done += pass * 2;
    }
}

int Mixer::Started(SoundId sound) const {
    if (sound < 0 || sound >= SoundCount()) return 0;
    return sounds[static_cast<std::size_t>(sound)].started;
}

int Mixer::ActiveVoices(SoundId sound) const {
    int count = 0;
    // Free slots hold kNoSound, so without the second test asking for kNoSound would count them.
    for (const Voice& voice : voices) count += voice.sound == sound && sound != kNoSound ? 1 : 0;
    for (const Voice& voice : music) count += voice.sound == sound && sound != kNoSound ? 1 : 0;
    return count;
}

SoundId Mixer::Music() const { return music[0].sound; }

std::size_t Mixer::DecodedBytes() const {
    std::size_t bytes = 0;
    for (const Sound& sound : sounds) bytes += sound.clip.samples.size() * sizeof(std::int16_t);
    return bytes;
}

}  // namespace bt
