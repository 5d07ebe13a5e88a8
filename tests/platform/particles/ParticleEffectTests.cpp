#include "platform/particles/ParticleEffect.h"

#include "tests/fixtures/TestWorld.h"

namespace {

class ParticleEffectTest : public TestWorld {
protected:
    bt::ParticleEffect& MakeEffect(bool loop, bool playOnAwake = false) {
        bt::GameObject& object = world.CreateObject("Confetti");
        object.SetActive(false);
        auto& effect = object.AddComponent<bt::ParticleEffect>();
        effect.duration = 0.5f;
        effect.loop = loop;
        effect.playOnAwake = playOnAwake;
        object.SetActive(true);
        return effect;
    }
};

TEST_F(ParticleEffectTest, OneShotStopsAfterItsDurationAndLoopKeepsPlaying) {
    bt::ParticleEffect& once = MakeEffect(false);
    bt::ParticleEffect& looping = MakeEffect(true);
    once.Play();
    looping.Play();
    RunFrames(29);
    EXPECT_TRUE(once.IsPlaying());
    RunFrames(2);
    EXPECT_FALSE(once.IsPlaying());
    EXPECT_TRUE(looping.IsPlaying());
    EXPECT_GT(looping.PlayTime(), 0.5f);
}

TEST_F(ParticleEffectTest, PlayOnAwakeStartsAndDeactivationStops) {
    bt::ParticleEffect& effect = MakeEffect(true, true);
    EXPECT_TRUE(effect.IsPlaying());
    effect.GetGameObject().SetActive(false);
    EXPECT_FALSE(effect.IsPlaying());
}

TEST_F(ParticleEffectTest, PlayAgainRestartsTheClock) {
    bt::ParticleEffect& effect = MakeEffect(false);
    effect.Play();
    RunFrames(20);
    effect.Play();
    RunFrames(20);
    EXPECT_TRUE(effect.IsPlaying());
}

}  // namespace
