// The game session's sound on the recording device: every sound of the game loads, and the mix
// stands still while the game's clock does.
#include <gtest/gtest.h>

#include "app/session/GameSession.h"
#include "platform/audio/AudioRecorder.h"
#include "platform/core/Statics.h"
#include "platform/log/Log.h"

namespace {

class GameSoundTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(session.Start()); }
    void TearDown() override { bt::Statics::ResetAll(); }

    // No render device is set here, as these tests look only at the sound.
    static SessionSetup Setup(bt::IAudioDevice* audio) {
        SessionSetup setup;
        setup.assetsDir = BLACKTOP_SOURCE_DIR "/assets";
        setup.audio = audio;
        return setup;
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) session.RunFrame(1.0f / 60.0f);
    }

    bt::MemoryLogSink log;
    // Declared before the session, which is given its pointer, so it is constructed earlier and
    // destroyed later.
    bt::AudioRecorder recorder{22050};
    GameSession session{Setup(&recorder)};
};

TEST_F(GameSoundTest, EverySoundOfTheGameLoadsAndTheMusicPlaysFromTheStart) {
    const bt::Mixer& mixer = session.GetMixer();
    // The count matches the twelve names looked up below, so a sound added to the game has to be
    // added here too.
    EXPECT_EQ(mixer.SoundCount(), 12);
    EXPECT_EQ(bt::Log::Counts().error, 0);
    for (const char* sound : {"Music", "Dig", "PieceLand", "Unload", "Crusher", "Mixer", "RoadFinish", "Horn", "Coin",
                              "Upgrade", "Reward", "Click"})
        EXPECT_NE(mixer.Find(sound), bt::kNoSound) << sound;
    Run(90);
    EXPECT_EQ(mixer.Name(mixer.Music()), "Music");
    // 90 frames of 1/60 s make 1.5 s, or 33075 sample frames. Multiplying first keeps the integer
    // result exact; 22050 / 60 alone would lose a half.
    EXPECT_EQ(recorder.FramesTaken(), 90 * 22050 / 60);
    EXPECT_GT(recorder.Peak(), 0.1f);
}

TEST_F(GameSoundTest, TheGamesClockStoppedPausesTheMixWhereItStandsAndRestartedResumesIt) {
    Run(90);
    // Noted before the clock stops, as the mark that the mix must not pass during the pause.
    const std::int64_t mixed = session.GetMixer().FramesMixed();
    session.GetWorld().GetClock().SetTimeScale(0.0f);
    // Frames keep running with the time scale at zero, so the recorder's last peak comes from the
    // pause and not from the music before it.
    Run(30);
    EXPECT_TRUE(session.GetMixer().Paused());
    EXPECT_FLOAT_EQ(recorder.LastPeak(), 0.0f);
    EXPECT_EQ(session.GetMixer().FramesMixed(), mixed) << "the music waits where it stood";
    session.GetWorld().GetClock().SetTimeScale(1.0f);
    // A single frame has to be enough both to lift the pause and to move the mix on.
    Run(1);
    EXPECT_FALSE(session.GetMixer().Paused());
    EXPECT_GT(session.GetMixer().FramesMixed(), mixed);
}

}  // namespace
