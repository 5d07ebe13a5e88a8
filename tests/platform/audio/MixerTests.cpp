/*
 * Drives the mixer without an audio device by mixing blocks of frames on demand and reading the
 * samples that come out. Time passes in the mixer only as frames are mixed, so at 1000 frames per
 * second each test can predict to the frame when a voice starts, fades or ends. The clips are
 * mostly flat, which turns a sample's level directly into its gain. The last test goes through the
 * output and a recorder instead, feeding game frame times rather than frame counts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioRecorder.h"
#include "platform/audio/Mixer.h"

namespace {

constexpr int kMixRate = 1000;  // frames per second: a frame of the game at 60 Hz is 16 or 17 of them
// A flat clip at half scale and full volume, as mixed.
constexpr float kHalfMixed = 0.5f * bt::Mixer::kHeadroom;

// A clip at the mixer's rate holding one level throughout, so every mixed sample is predictable.
bt::SoundClip FlatClip(float seconds, std::int16_t level = 16384) {
    bt::SoundClip clip;
    clip.sampleRate = kMixRate;
    // The length in seconds becomes a sample count: 0.1 s at 1000 per second gives 100 samples, so
    // one sample is one mixed frame at normal pitch.
    clip.samples.assign(static_cast<std::size_t>(seconds * kMixRate), level);
    return clip;
}

// The left channel of `frames` mixed frames.
std::vector<float> MixLeft(bt::Mixer& mixer, int frames) {
    // Mixed samples are interleaved left, right, so the buffer needs two floats a frame, and the
    // loop below steps by two to keep the left ones.
    std::vector<float> stereo(static_cast<std::size_t>(frames) * 2);
    mixer.Mix(stereo);
    std::vector<float> left;
    for (std::size_t i = 0; i < stereo.size(); i += 2) left.push_back(stereo[i]);
    return left;
}

// Takes magnitudes, so a negative swing counts as much as a positive one; an empty block gives 0.
float LoudestOf(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float sample : samples) peak = std::max(peak, std::fabs(sample));
    return peak;
}

TEST(MixerTest, AnEffectSoundsForItsLengthAtItsVolumeWithHeadroomAndEnds) {
    bt::Mixer mixer(kMixRate);
    const bt::SoundId thud = mixer.Add("Thud", FlatClip(0.1f), {.volume = 0.5f});
    mixer.Play(thud);
    // The clip lasts 100 frames, so 150 mixed frames run past its end: frame 99 is the last to
    // sound and frame 100 is silent.
    const std::vector<float> left = MixLeft(mixer, 150);
    // Half scale, at half volume, under the mix's headroom.
    EXPECT_FLOAT_EQ(left[0], kHalfMixed / 2);
    EXPECT_FLOAT_EQ(left[99], kHalfMixed / 2);
    EXPECT_FLOAT_EQ(left[100], 0.0f);
    EXPECT_EQ(mixer.ActiveVoices(thud), 0);
    EXPECT_EQ(mixer.Started(thud), 1);
}

TEST(MixerTest, UnknownNamesAndIdsPlayNothing) {
    bt::Mixer mixer(kMixRate);
    mixer.Add("Thud", FlatClip(0.1f), {});
    EXPECT_EQ(mixer.Find("Nothing"), bt::kNoSound);
    mixer.Play(bt::kNoSound);
    mixer.Play(7);
    mixer.Hold(bt::kNoSound);
    mixer.PlayMusic(bt::kNoSound);
    EXPECT_FLOAT_EQ(LoudestOf(MixLeft(mixer, 50)), 0.0f);
}

TEST(MixerTest, ThirtyCoinsInARowKeepToTheVoiceLimitAndNeverClip) {
    bt::Mixer mixer(kMixRate);
    // Each coin lasts about 500 frames and a new one starts every 17, so the fifth play, at frame
    // 68, comes while the first four still sound and has to meet the limit of 4.
    const bt::SoundId coin = mixer.Add("Coin", FlatClip(0.5f, 32767), {.volume = 1.0f, .pitchSpread = 0.1f, .maxVoices = 4});
    float peak = 0.0f;
    int mostVoices = 0;
    for (int frame = 0; frame < 30; ++frame) {
        mixer.Play(coin);
        mostVoices = std::max(mostVoices, mixer.ActiveVoices(coin));
        const std::vector<float> left = MixLeft(mixer, 17);
        peak = std::max(peak, LoudestOf(left));
    }
    // Started counts plays, not sounding voices: all 30 coins were started though at most 4
    // sounded together.
    EXPECT_EQ(mixer.Started(coin), 30);
    EXPECT_EQ(mostVoices, 4);
    // Four full-scale voices sum to three times full scale after the headroom: the limiter holds them under.
    EXPECT_GT(peak, 0.9f);
    EXPECT_LE(peak, 0.95f + 1e-6f);
}

TEST(MixerTest, AFullMixTakesOverTheOldestEffectButLeavesLoopsAlone) {
    bt::Mixer mixer(kMixRate);
    const bt::SoundId hum = mixer.Add("Hum", FlatClip(1.0f, 100), {.maxVoices = 1});
    // The tick's own limit is the whole mix, so the full mix is what stops it, not its maxVoices.
    const bt::SoundId tick = mixer.Add("Tick", FlatClip(1.0f, 100), {.maxVoices = bt::Mixer::kVoices});
    mixer.Hold(hum);
    for (int i = 0; i < bt::Mixer::kVoices + 5; ++i) mixer.Play(tick);
    EXPECT_EQ(mixer.ActiveVoices(hum), 1);
    // The held hum keeps one voice, which leaves kVoices - 1 for the ticks; the plays beyond that
    // replace older ticks.
    EXPECT_EQ(mixer.ActiveVoices(tick), bt::Mixer::kVoices - 1);
}

TEST(MixerTest, PausedTheMixIsSilentAndResumesWhereItStood) {
    // A rising ramp shows where in the clip the voice stands.
    bt::SoundClip ramp;
    ramp.sampleRate = kMixRate;
    for (int i = 0; i < 200; ++i) ramp.samples.push_back(static_cast<std::int16_t>(i * 100));
    bt::Mixer straight(kMixRate);
    bt::Mixer paused(kMixRate);
    straight.Play(straight.Add("Ramp", ramp, {}));
    paused.Play(paused.Add("Ramp", ramp, {}));

    const std::vector<float> expected = MixLeft(straight, 100);
    std::vector<float> heard = MixLeft(paused, 40);
    paused.SetPaused(true);
    // 500 frames is longer than the 200-sample ramp, so a voice that moved on while paused would
    // have ended by now.
    EXPECT_FLOAT_EQ(LoudestOf(MixLeft(paused, 500)), 0.0f);
    paused.SetPaused(false);
    const std::vector<float> after = MixLeft(paused, 60);
    heard.insert(heard.end(), after.begin(), after.end());
    // 40 frames before the pause and 60 after must equal 100 unbroken ones, sample for sample; a
    // single skipped or repeated frame would shift the ramp.
    EXPECT_EQ(heard, expected);
}

TEST(MixerTest, AHeldLoopPlaysOnPastItsLengthAndFadesOutOnceNoLongerHeld) {
    bt::Mixer mixer(kMixRate);
    const bt::SoundId dig = mixer.Add("Dig", FlatClip(0.05f), {});
    // 20 game frames of 17 make 340 mixed frames, nearly seven times the 50-sample clip. Holding
    // on each frame keeps one voice going, so Started stays at 1.
    for (int frame = 0; frame < 20; ++frame) {
        mixer.Hold(dig);
        MixLeft(mixer, 17);
    }
    EXPECT_EQ(mixer.Started(dig), 1);
    // This block has no Hold before it and still reaches full level, as a hold outlasts a single
    // game frame.
    EXPECT_FLOAT_EQ(LoudestOf(MixLeft(mixer, 17)), kHalfMixed);
    // Held last 17 frames ago: it lasts out its hold, then fades.
    MixLeft(mixer, static_cast<int>(bt::Mixer::kHoldSeconds * kMixRate) - 17);
    // The two extra frames take the block past the end of the fade, so the voice is gone by the
    // count below.
    const std::vector<float> fading = MixLeft(mixer, static_cast<int>(bt::Mixer::kLoopFadeSeconds * kMixRate) + 2);
    EXPECT_LT(fading[fading.size() / 2], kHalfMixed);
    EXPECT_EQ(mixer.ActiveVoices(dig), 0);
    EXPECT_FLOAT_EQ(LoudestOf(MixLeft(mixer, 17)), 0.0f);
}

TEST(MixerTest, MusicLoopsCrossfadesToTheNextAndTurnsOffAndOnAgainInTime) {
    bt::Mixer mixer(kMixRate);
    const bt::SoundId first = mixer.Add("First", FlatClip(0.3f), {});
    const bt::SoundId second = mixer.Add("Second", FlatClip(0.3f), {});
    mixer.PlayMusic(first, 0.1f);
    MixLeft(mixer, 1000);  // three times its length
    EXPECT_EQ(mixer.ActiveVoices(first), 1);
    EXPECT_FLOAT_EQ(MixLeft(mixer, 1).back(), kHalfMixed);

    mixer.PlayMusic(second, 0.1f);
    // 50 frames is half of the 0.1 s crossfade. Both clips hold the same level, so the falling and
    // rising gains must add up to about one for the mix to stay level.
    const std::vector<float> fade = MixLeft(mixer, 50);
    EXPECT_EQ(mixer.ActiveVoices(first), 1);
    EXPECT_NEAR(fade.back(), kHalfMixed, 0.01f);  // one fading out as the other fades in
    // 50 + 60 = 110 frames passes the 100-frame crossfade, so the first track's voice has been
    // released.
    MixLeft(mixer, 60);
    EXPECT_EQ(mixer.ActiveVoices(first), 0);
    EXPECT_EQ(mixer.Music(), second);

    mixer.SetMusicEnabled(false);
    MixLeft(mixer, static_cast<int>(bt::Mixer::kMusicSwitchSeconds * kMixRate) + 20);
    EXPECT_FLOAT_EQ(LoudestOf(MixLeft(mixer, 100)), 0.0f);
    // Switched off, the music is silent but keeps its voice, which is what lets it come back
    // without another PlayMusic.
    EXPECT_EQ(mixer.ActiveVoices(second), 1);
    mixer.SetMusicEnabled(true);
    MixLeft(mixer, static_cast<int>(bt::Mixer::kMusicSwitchSeconds * kMixRate) + 20);
    EXPECT_FLOAT_EQ(MixLeft(mixer, 1).back(), kHalfMixed);
}

TEST(MixerTest, PitchVariesEachPlayWithinItsSpread) {
    // Each play's length in frames shows its pitch: faster is shorter.
    bt::Mixer mixer(kMixRate);
    const bt::SoundId blip = mixer.Add("Blip", FlatClip(0.2f), {.pitchSpread = 0.1f, .maxVoices = 1});
    std::vector<int> lengths;
    for (int play = 0; play < 8; ++play) {
        mixer.Play(blip);
        // 300 frames is more than the slowest play can take, about 222, so each play ends within
        // its own block and the lengths don't mix.
        const std::vector<float> left = MixLeft(mixer, 300);
        lengths.push_back(static_cast<int>(std::count_if(left.begin(), left.end(), [](float s) { return s > 0.0f; })));
    }
    for (int length : lengths) {
        EXPECT_GE(length, 181);  // 200 frames at 1.1 times the speed
        EXPECT_LE(length, 223);  // at 0.9
    }
    // The range checks alone would pass with a constant pitch; this one demands that the plays
    // differ.
    EXPECT_GT(*std::max_element(lengths.begin(), lengths.end()) - *std::min_element(lengths.begin(), lengths.end()), 5);
}

TEST(AudioOutputTest, EachGameFrameFeedsItsTimeAndAPausedGameFeedsSilence) {
    bt::Mixer mixer(kMixRate);
    bt::AudioRecorder recorder(kMixRate);
    bt::AudioOutput output(mixer, recorder);
    mixer.PlayMusic(mixer.Add("Music", FlatClip(1.0f), {}), 0.0f);
    for (int frame = 0; frame < 60; ++frame) output.Pump(1.0f / 60.0f, false);
    // Each frame is worth 16.67 mixed frames. Cutting that to 16 every time would give 960 after
    // 60 pumps, so the fraction has to carry over.
    EXPECT_NEAR(static_cast<double>(recorder.FramesTaken()), 1000.0, 1.0);
    // The music starts with a fade of 0, so even the first frame taken is audible.
    EXPECT_EQ(recorder.FramesAudible(), recorder.FramesTaken());
    EXPECT_FLOAT_EQ(recorder.Peak(), kHalfMixed);

    output.Pump(1.0f / 60.0f, true);
    EXPECT_TRUE(mixer.Paused());
    EXPECT_FLOAT_EQ(recorder.LastPeak(), 0.0f);
    output.Pump(1.0f / 60.0f, false);
    EXPECT_FLOAT_EQ(recorder.LastPeak(), kHalfMixed);
}

}  // namespace
