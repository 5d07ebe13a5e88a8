/*
 * Checks the particle emitter through its clock, its pool and the state of its living particles.
 * Play restarts the clock and lets out a burst at once, and the frames that follow emit at a rate,
 * move and age particles and reuse the places of the dead. A frame is a sixtieth of a second here,
 * so tests turn frame counts into seconds and look a frame to either side of a limit where
 * rounding could decide. Emitters start with still, long-lived particles, and each test sets just
 * what it studies.
 */
#include "platform/particles/ParticleEffect.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/PlatformTypes.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/random/Random.h"
#include "tests/fixtures/TestWorld.h"
#include "tests/platform/math/MathTestSupport.h"

namespace {

using bt::Vector3;

class ParticleEffectTest : public TestWorld {
protected:
    // The object is inactive while the fields are written, so an effect that plays on awake starts
    // with them already set when the object is switched on.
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

    // An emitter of particles that stand still for ten seconds, until a test says otherwise.
    bt::ParticleEffect& Emitter(std::string name = "Smoke") {
        auto& effect = world.CreateObject(std::move(name)).AddComponent<bt::ParticleEffect>();
        effect.duration = 5.0f;
        // Lifetime and start speed are ranges from low to high, and equal ends make the value
        // certain.
        effect.lifetime = {10, 10};
        effect.startSpeed = {0, 0};
        effect.maxParticles = 1000;
        return effect;
    }

    static int Count(const bt::ParticleEffect& effect) { return static_cast<int>(effect.Particles().size()); }
    static std::vector<Vector3> Positions(const bt::ParticleEffect& effect) {
        std::vector<Vector3> positions;
        for (const bt::Particle& p : effect.Particles()) positions.push_back(p.position);
        return positions;
    }
    // The reference points into the effect's pool, so read what you need before running more
    // frames. EXPECT is used because a fatal assertion cannot stand in a function that returns a
    // value.
    static const bt::Particle& Only(const bt::ParticleEffect& effect) {
        EXPECT_EQ(Count(effect), 1);
        return effect.Particles().front();
    }
};

TEST_F(ParticleEffectTest, OneShotStopsAfterItsDurationAndLoopKeepsPlaying) {
    bt::ParticleEffect& once = MakeEffect(false);
    bt::ParticleEffect& looping = MakeEffect(true);
    once.Play();
    looping.Play();
    // 29 frames are 0.483 s, just short of the duration of 0.5, and two more make 0.517 s. Frame
    // 30 is stepped over because rounding would decide it.
    RunFrames(29);
    EXPECT_TRUE(once.IsPlaying());
    RunFrames(2);
    EXPECT_FALSE(once.IsPlaying());
    EXPECT_TRUE(looping.IsPlaying());
    // The play time of a loop runs on past the duration and is not wrapped back at each round.
    EXPECT_GT(looping.PlayTime(), 0.5f);
}

TEST_F(ParticleEffectTest, PlayOnAwakeStartsAndDeactivationStops) {
    bt::ParticleEffect& effect = MakeEffect(true, true);
    // No frame has run yet: switching the object on is enough to start the effect.
    EXPECT_TRUE(effect.IsPlaying());
    effect.GetGameObject().SetActive(false);
    EXPECT_FALSE(effect.IsPlaying());
}

TEST_F(ParticleEffectTest, PlayAgainRestartsTheClock) {
    bt::ParticleEffect& effect = MakeEffect(false);
    effect.Play();
    RunFrames(20);
    effect.Play();
    // 40 frames are 0.667 s, past the duration of 0.5, but only 0.333 s have passed since the
    // second Play.
    RunFrames(20);
    EXPECT_TRUE(effect.IsPlaying());
}

// A burst against a pool size. The living particles are the smaller of the two: 300 into a pool of
// 100 leaves 100.
struct BurstCase {
    const char* name;
    int burstCount;
    int maxParticles;
    int living;
};

class BurstTest : public ParticleEffectTest, public ::testing::WithParamInterface<BurstCase> {};

TEST_P(BurstTest, PlayLetsOutTheBurstAtOnceAsFarAsThePoolHoldsIt) {
    const BurstCase& c = GetParam();
    bt::ParticleEffect& effect = Emitter();
    effect.burstCount = c.burstCount;
    effect.maxParticles = c.maxParticles;
    EXPECT_EQ(Count(effect), 0);
    effect.Play();
    // Checked before a frame runs, since the burst belongs to Play itself.
    EXPECT_EQ(Count(effect), c.living);
    // Half a second is well inside the duration of 5 and the lifetime of 10, so neither a new
    // round nor a death can change the count.
    RunFrames(30);
    EXPECT_EQ(Count(effect), c.living) << "a burst is let out once";
}

INSTANTIATE_TEST_SUITE_P(Bursts, BurstTest,
                         ::testing::Values(BurstCase{"Ten", 10, 100, 10}, BurstCase{"MoreThanThePool", 300, 100, 100},
                                           BurstCase{"None", 0, 100, 0}, BurstCase{"NoPool", 10, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParticleEffectTest, APoolPastTheLimitIsLoggedAndHeldAtIt) {
    bt::ParticleEffect& effect = Emitter();
    // Both numbers pass the limit, so the count shows where the pool was held and not where the
    // burst ended.
    effect.burstCount = 20000;
    effect.maxParticles = 50000;
    effect.Play();
    EXPECT_EQ(Count(effect), bt::ParticleEffect::MaxPoolSize);
    EXPECT_TRUE(log.Contains("ParticleEffect on Smoke: maxParticles 50000 is outside 0 to 10000; it keeps 10000"));
}

TEST_F(ParticleEffectTest, TyposInRatesAndRoundsCostNoMoreThanThePool) {
    bt::ParticleEffect& flood = Emitter("Flood");
    // At this rate one frame owes about 1.7e10 particles, more than an int can count, so the work
    // must be bounded by the pool and not by the debt.
    flood.rate = 1e12f;
    flood.maxParticles = 50;
    bt::ParticleEffect& flicker = Emitter("Flicker");
    flicker.loop = true;
    // A frame spans some 16,667 rounds of this length. Bursting for each would fill the pool of
    // 1000, while once a frame gives the 2 from Play and 10 * 2 more.
    flicker.duration = 1e-6f;
    flicker.burstCount = 2;
    for (bt::ParticleEffect* effect : {&flood, &flicker}) effect->Play();
    RunFrames(10);
    EXPECT_EQ(Count(flood), 50);
    EXPECT_EQ(Count(flicker), 2 + 10 * 2) << "rounds shorter than a frame burst once a frame";
}

// The expected count is the rate times the seconds emitted, which end at the duration for a
// one-shot: 20 a second for 0.5 s gives 10, though 90 frames are watched. Lifetimes of 10 s keep
// deaths out of the sum.
struct RateCase {
    const char* name;
    float rate;
    float duration;
    int frames;
    int living;
};

class RateTest : public ParticleEffectTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(RateTest, AContinuousEmitterLetsOutItsRateEverySecondItPlays) {
    const RateCase& c = GetParam();
    bt::ParticleEffect& effect = Emitter();
    effect.rate = c.rate;
    effect.duration = c.duration;
    effect.Play();
    RunFrames(c.frames);
    EXPECT_EQ(Count(effect), c.living);
}

INSTANTIATE_TEST_SUITE_P(
    Rates, RateTest,
    ::testing::Values(RateCase{"ThirtyOverASecond", 30, 5, 60, 30}, RateCase{"TwelveOverASecond", 12, 5, 60, 12},
                      RateCase{"NinetyOverHalfASecond", 90, 5, 30, 45},
                      RateCase{"SevenAndAHalfOverTwoSeconds", 7.5f, 5, 120, 15},
                      // A one-shot emits over its duration only, however long it is watched.
                      RateCase{"OneShotOfHalfASecond", 20, 0.5f, 90, 10}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParticleEffectTest, LifetimesEndAndThePoolIsReusedWithoutGrowing) {
    bt::ParticleEffect& effect = Emitter();
    effect.burstCount = 5;
    effect.lifetime = {0.5f, 0.5f};
    effect.Play();
    // The address of the storage is kept to show that deaths and a second burst reuse it without a
    // new allocation.
    const bt::Particle* pool = effect.Particles().data();
    RunFrames(29);
    EXPECT_EQ(Count(effect), 5);
    RunFrames(2);
    EXPECT_EQ(Count(effect), 0);
    effect.Play();
    EXPECT_EQ(Count(effect), 5);
    EXPECT_EQ(effect.Particles().data(), pool);

    // A steady stream through a full pool: the dead make room for the newborn.
    effect.burstCount = 0;
    // 100 a second living 0.5 s would keep 50 alive, more than the pool of 20, so births must wait
    // for deaths.
    effect.rate = 100;
    effect.maxParticles = 20;
    effect.loop = true;
    effect.Play();
    // Taken again after Play, because the pool size has changed since the first address was read.
    // From here on it must stay put.
    const bt::Particle* smaller = effect.Particles().data();
    int most = 0;
    for (int frame = 0; frame < 120; ++frame) {
        RunFrames(1);
        most = std::max(most, Count(effect));
        ASSERT_EQ(effect.Particles().data(), smaller);
    }
    EXPECT_EQ(most, 20);
    EXPECT_GT(Count(effect), 10) << "still streaming after many lifetimes";
}

TEST_F(ParticleEffectTest, AfterStopOrTheEndOfAOneShotTheLivingFinishTheirLivesAndNoneAreBorn) {
    bt::ParticleEffect& stopped = Emitter("Stopped");
    bt::ParticleEffect& ended = Emitter("Ended");
    for (bt::ParticleEffect* effect : {&stopped, &ended}) {
        // One particle a frame, so 30 frames leave exactly 30, none of them older than half a
        // second.
        effect->rate = 60;
        effect->lifetime = {1, 1};
        effect->Play();
    }
    // The duration is shortened after Play and must still take effect, as it is read while the
    // effect runs.
    ended.duration = 0.5f;
    RunFrames(30);
    stopped.Stop();
    // This frame carries the one-shot past its duration of 0.5 and shows that neither effect lets
    // out a 31st particle.
    RunFrames(1);
    for (bt::ParticleEffect* effect : {&stopped, &ended}) {
        EXPECT_FALSE(effect->IsPlaying());
        EXPECT_TRUE(effect->IsAlive());
        EXPECT_EQ(Count(*effect), 30) << effect->GetGameObject().Name();
    }
    // 76 frames have now run. Particles born in about the first 16 have lived their second, and
    // the later ones are still alive.
    RunFrames(45);
    EXPECT_LT(Count(stopped), 30) << "the oldest have died and none took their place";
    // At 96 frames even the particles born at frame 30 are past their second, and only then does
    // IsAlive turn false. IsPlaying had ended long before.
    RunFrames(20);
    for (bt::ParticleEffect* effect : {&stopped, &ended}) {
        EXPECT_EQ(Count(*effect), 0);
        EXPECT_FALSE(effect->IsAlive());
    }
}

TEST_F(ParticleEffectTest, ALoopBurstsAgainEveryRound) {
    bt::ParticleEffect& effect = Emitter();
    effect.loop = true;
    effect.duration = 0.5f;
    effect.burstCount = 3;
    effect.Play();
    // With rounds of 0.5 s, frame 29 is still in the first. Frame 31 is in the second and frame 61
    // in the third, each adding 3 to particles that live on.
    RunFrames(29);
    EXPECT_EQ(Count(effect), 3);
    RunFrames(2);
    EXPECT_EQ(Count(effect), 6);
    RunFrames(30);
    EXPECT_EQ(Count(effect), 9);
}

TEST_F(ParticleEffectTest, AFrozenTimeScaleFreezesParticlesAndEmission) {
    bt::ParticleEffect& effect = Emitter();
    effect.rate = 30;
    effect.startSpeed = {2, 2};
    effect.gravity = {0, -9.8f, 0};
    effect.Play();
    RunFrames(10);
    const std::vector<Vector3> before = Positions(effect);
    const float playTime = effect.PlayTime();
    world.GetClock().SetTimeScale(0.0f);
    RunFrames(30);
    // The comparison is exact and takes in the number of particles, so neither drift nor a birth
    // is allowed while time stands still.
    EXPECT_EQ(Positions(effect), before);
    EXPECT_EQ(effect.PlayTime(), playTime);
    world.GetClock().SetTimeScale(1.0f);
    RunFrames(1);
    EXPECT_NE(Positions(effect)[0], before[0]) << "and they go on once time runs again";
}

TEST_F(ParticleEffectTest, WorldParticlesStayBehindAMovingEffectWhileLocalOnesGoWithIt) {
    bt::ParticleEffect& trail = Emitter("Trail");
    bt::ParticleEffect& held = Emitter("Held");
    trail.space = bt::ParticleSpace::World;
    for (bt::ParticleEffect* effect : {&trail, &held}) {
        effect->burstCount = 1;
        effect->Play();
        // Moved after the burst, so both particles were born with the effect at the origin. The
        // space alone decides whether they follow, and Held shows that local is the default.
        effect->GetTransform().SetPosition({10, 0, 0});
    }
    RunFrames(1);
    // A world effect's positions are world positions already, so its matrix is the identity. A
    // local effect's matrix carries its particles along.
    EXPECT_EQ(trail.SpaceToWorld(), bt::Matrix4x4::Identity());
    EXPECT_TRUE(bt::Near(trail.SpaceToWorld().MultiplyPoint3x4(Only(trail).position), Vector3::Zero()));
    EXPECT_TRUE(bt::Near(held.SpaceToWorld().MultiplyPoint3x4(Only(held).position), Vector3{10, 0, 0}));
}

TEST_F(ParticleEffectTest, AMovingWorldEmitterLaysItsFramesParticlesAlongTheWayItCame) {
    bt::ParticleEffect& trail = Emitter();
    trail.space = bt::ParticleSpace::World;
    trail.rate = 600;
    trail.loop = true;
    trail.Play();
    // A first frame at the origin gives the emitter a place to have come from.
    RunFrames(1);
    trail.GetTransform().SetPosition({1, 0, 0});
    const size_t old = trail.Particles().size();
    RunFrames(1);
    std::vector<float> xs;
    // With lifetimes of 10 s nothing has died, so this frame's newborns are those after the first
    // old entries. 600 a second makes 10 of them, spread from x = 0 to 1 and not heaped at the new
    // position.
    for (size_t i = old; i < trail.Particles().size(); ++i) xs.push_back(trail.Particles()[i].position.x);
    ASSERT_EQ(xs.size(), 10u);
    std::sort(xs.begin(), xs.end());
    EXPECT_LT(xs.front(), 0.1f);
    EXPECT_GT(xs.back(), 0.9f);
    EXPECT_TRUE(std::adjacent_find(xs.begin(), xs.end()) == xs.end()) << "no two at one place";
}

TEST_F(ParticleEffectTest, DirectionSpreadAndRadiusShapeWhereParticlesGo) {
    bt::ParticleEffect& straight = Emitter("Straight");
    // A direction is only a direction: its length of 2 must not double the speed, so half a second
    // at 3 ends at z = 1.5.
    straight.direction = {0, 0, 2};
    straight.startSpeed = {3, 3};
    straight.burstCount = 20;
    bt::ParticleEffect& cone = Emitter("Cone");
    cone.direction = Vector3::Right();
    // The spread is the angle from the axis to the cone's edge, not the full opening. Starting at
    // the origin without gravity, a particle's position points the way it was sent.
    cone.spread = 30;
    cone.startSpeed = {1, 1};
    cone.burstCount = 300;
    bt::ParticleEffect& ball = Emitter("Ball");
    // These particles have no speed, so after 30 frames their positions still show where in the
    // ball they were born.
    ball.radius = 2;
    ball.burstCount = 300;
    // A world effect takes its directions in its own axes: turned a quarter about y, +z is +x.
    bt::ParticleEffect& turned = Emitter("Turned");
    turned.space = bt::ParticleSpace::World;
    turned.direction = Vector3::Forward();
    turned.startSpeed = {1, 1};
    turned.burstCount = 1;
    turned.GetTransform().SetEulerAngles({0, 90, 0});
    for (bt::ParticleEffect* effect : {&straight, &cone, &ball, &turned}) effect->Play();
    RunFrames(30);

    for (const bt::Particle& p : straight.Particles()) EXPECT_TRUE(bt::Near(p.position, Vector3{0, 0, 1.5f}));
    float widest = 0.0f;
    for (const bt::Particle& p : cone.Particles()) {
        const float angle = Vector3::Angle(Vector3::Right(), p.position);
        EXPECT_LE(angle, 30.01f);
        widest = std::max(widest, angle);
    }
    EXPECT_GT(widest, 25.0f) << "the cone is filled out to its edge";
    float farthest = 0.0f;
    for (const bt::Particle& p : ball.Particles()) {
        EXPECT_LE(p.position.Magnitude(), 2.0001f);
        farthest = std::max(farthest, p.position.Magnitude());
    }
    EXPECT_GT(farthest, 1.5f);
    EXPECT_TRUE(bt::Near(Only(turned).position, Vector3{0.5f, 0, 0}));
}

TEST_F(ParticleEffectTest, GravityPullsAndDragSlows) {
    bt::ParticleEffect& falling = Emitter("Falling");
    falling.gravity = {0, -10, 0};
    bt::ParticleEffect& dragged = Emitter("Dragged");
    dragged.direction = Vector3::Right();
    dragged.startSpeed = {4, 4};
    dragged.drag = 2;
    for (bt::ParticleEffect* effect : {&falling, &dragged}) {
        effect->burstCount = 1;
        effect->Play();
    }
    // Stops one frame short of a second, so the last frame's step times 60 gives the speed at the
    // end: 4 * e^-2, about 0.54.
    RunFrames(59);
    const float before = Only(dragged).position.x;
    RunFrames(1);
    // After a second: half of g t squared down, and speed down by e^(-drag).
    EXPECT_NEAR(Only(falling).position.y, -5.0f, 0.1f);
    EXPECT_NEAR((Only(dragged).position.x - before) * 60.0f, 4.0f * std::exp(-2.0f), 1e-3f);
}

TEST_F(ParticleEffectTest, SizeGrowsOverLifeAndColourFadesOverItsEnd) {
    bt::ParticleEffect& effect = Emitter();
    effect.lifetime = {1, 1};
    effect.startSize = 1;
    effect.endSize = 3;
    effect.proportions = {1, 0.5f, 2};
    // The fade takes up the last half of the life. At 0.75 s it is half done, which turns the
    // colour's own alpha of 0.8 into 0.4.
    effect.fadeOut = 0.5f;
    effect.colors = {{1, 0, 0, 0.8f}};
    effect.burstCount = 1;
    effect.Play();
    // Size and colour must be right at birth, before a frame has updated them.
    EXPECT_TRUE(bt::Near(Only(effect).size, Vector3{1, 0.5f, 2}));
    EXPECT_FLOAT_EQ(Only(effect).color.a, 0.8f);
    RunFrames(30);
    // Half way through life the size is midway between 1 and 3, so 2 times the proportions gives
    // (2, 1, 4).
    EXPECT_TRUE(bt::Near(Only(effect).size, Vector3{2, 1, 4}));
    EXPECT_NEAR(Only(effect).color.a, 0.8f, 1e-4f) << "the fade starts half way";
    RunFrames(15);
    EXPECT_NEAR(Only(effect).color.a, 0.4f, 1e-4f);
    EXPECT_EQ(Only(effect).color.r, 1.0f);
}

TEST_F(ParticleEffectTest, EachParticleTakesOneOfTheColoursAndSpinsAboutItsOwnAxis) {
    bt::ParticleEffect& confetti = Emitter("Confetti");
    confetti.colors = {bt::Color::Red(), bt::Color::Green(), bt::Color::Blue()};
    confetti.spin = {90, 90};
    confetti.burstCount = 60;
    bt::ParticleEffect& still = Emitter("Still");
    still.burstCount = 3;
    still.GetTransform().SetEulerAngles({0, 30, 0});
    for (bt::ParticleEffect* effect : {&confetti, &still}) effect->Play();
    RunFrames(1);
    std::vector<bt::Quaternion> start;
    using Rgb = std::tuple<float, float, float>;
    std::set<Rgb> used;
    for (const bt::Particle& p : confetti.Particles()) {
        start.push_back(p.rotation);
        used.insert({p.color.r, p.color.g, p.color.b});
    }
    EXPECT_EQ(used, (std::set<Rgb>{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}})) << "every colour is taken, and no other";
    RunFrames(60);
    // 90 degrees a second for 60 frames is a quarter turn. No particle dies meanwhile, so an index
    // still means the same particle.
    for (size_t i = 0; i < start.size(); ++i)
        EXPECT_NEAR(bt::Quaternion::Angle(start[i], confetti.Particles()[i].rotation), 90.0f, 0.05f) << i;
    EXPECT_NE(start[0], start[1]) << "spinning particles are born turned any way";
    // Without spin a particle keeps the identity even though its effect is turned by 30 degrees,
    // because the rotation is held in the effect's space.
    for (const bt::Particle& p : still.Particles()) EXPECT_EQ(p.rotation, bt::Quaternion::Identity());
    EXPECT_EQ(still.Particles()[0].color, bt::Color::White());
}

TEST_F(ParticleEffectTest, TheSameSeedGivesTheSameParticlesAndTheGameKeepsItsOwnNumbers) {
    auto run = [this](std::uint64_t seed, std::string name) {
        bt::Random::Shared().Seed(seed);
        bt::ParticleEffect& effect = Emitter(std::move(name));
        effect.spread = 180;
        effect.startSpeed = {1, 3};
        // Some lives are shorter than the 0.5 s run, so the comparison also covers particles born
        // into places freed by the dead.
        effect.lifetime = {0.2f, 2};
        effect.spin = {0, 360};
        effect.colors = {bt::Color::Red(), bt::Color::Blue()};
        effect.burstCount = 20;
        effect.rate = 50;
        effect.Play();
        RunFrames(30);
        // Copied out before Clear empties the pool. Stop and Clear keep a finished run from
        // working on during the next one.
        std::vector<bt::Particle> particles(effect.Particles().begin(), effect.Particles().end());
        effect.Stop();
        effect.Clear();
        return particles;
    };
    const auto first = run(7, "A");
    const auto again = run(7, "B");
    ASSERT_EQ(first.size(), again.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].position, again[i].position) << i;
        EXPECT_EQ(first[i].rotation, again[i].rotation) << i;
        EXPECT_EQ(first[i].color, again[i].color) << i;
    }
    EXPECT_NE(run(8, "C")[0].position, first[0].position);

    // However much an effect draws, the game's source moves on by the one number of its Play.
    bt::Random::Shared().Seed(3);
    // Stands in for the number Play will take, so the next one drawn is what the game must see
    // after run has seeded with 3 again.
    bt::Random::Shared().NextUInt();
    const std::uint32_t expected = bt::Random::Shared().NextUInt();
    run(3, "D");
    EXPECT_EQ(bt::Random::Shared().NextUInt(), expected);
}

TEST_F(ParticleEffectTest, SwitchingAnEffectOffDropsItsParticles) {
    bt::ParticleEffect& effect = Emitter();
    effect.burstCount = 4;
    effect.Play();
    // Unlike Stop, which lets the living finish, switching the object off clears them at once,
    // with no frame needed.
    effect.GetGameObject().SetActive(false);
    EXPECT_EQ(Count(effect), 0);
    EXPECT_FALSE(effect.IsAlive());
}

TEST_F(ParticleEffectTest, SeeThroughWhenItFadesOrAnyColourIsSeeThrough) {
    bt::ParticleEffect& effect = Emitter();
    EXPECT_FALSE(effect.IsSeeThrough());
    // One colour with alpha below 1 is enough, even beside an opaque one.
    effect.colors = {bt::Color::Red(), {1, 1, 1, 0.5f}};
    EXPECT_TRUE(effect.IsSeeThrough());
    effect.colors = {bt::Color::Red()};
    // The colour is opaque again, so here the fade alone makes the effect see-through.
    effect.fadeOut = 0.2f;
    EXPECT_TRUE(effect.IsSeeThrough());
}

TEST_F(ParticleEffectTest, ATemplateSetsEveryEmitterField) {
    // Component types must be registered before instantiating, or the template's type names could
    // not be matched to them.
    RegisterPlatformTypes();
    bt::AssetDatabase fx{BLACKTOP_SOURCE_DIR "/tests/fixtures/fx"};
    bt::GameObject* effects = fx.Instantiate("Prefabs/Effects");
    ASSERT_NE(effects, nullptr);
    ASSERT_TRUE(fx.Errors().empty()) << fx.Errors().front().ToString();
    const auto& sparks = *effects->GetTransform().Find("Sparks")->Owner().GetComponent<bt::ParticleEffect>();
    // The values below are those written in the fixture's Effects template, so the two must change
    // together. Loaded floats are compared exactly, as they parse to the same float as the
    // literals here.
    EXPECT_EQ(sparks.duration, 3.0f);
    EXPECT_TRUE(sparks.loop);
    EXPECT_EQ(sparks.burstCount, 12);
    EXPECT_EQ(sparks.rate, 4.5f);
    EXPECT_EQ(sparks.maxParticles, 40);
    EXPECT_EQ(sparks.lifetime, (bt::Vector2{0.5f, 1.5f}));
    EXPECT_EQ(sparks.startSpeed, (bt::Vector2{2, 3}));
    EXPECT_EQ(sparks.direction, Vector3::Forward());
    EXPECT_EQ(sparks.spread, 20.0f);
    EXPECT_EQ(sparks.radius, 0.25f);
    EXPECT_EQ(sparks.gravity, (Vector3{0, -9.8f, 0}));
    EXPECT_EQ(sparks.drag, 0.5f);
    EXPECT_EQ(sparks.startSize, 0.3f);
    EXPECT_EQ(sparks.endSize, 0.1f);
    EXPECT_EQ(sparks.proportions, (Vector3{1, 0.1f, 0.5f}));
    EXPECT_EQ(sparks.spin, (bt::Vector2{90, 180}));
    ASSERT_EQ(sparks.colors.size(), 2u);
    EXPECT_EQ(sparks.colors[1], (bt::Color{0, 1, 0, 0.5f}));
    EXPECT_EQ(sparks.fadeOut, 0.25f);
    EXPECT_EQ(sparks.shape, bt::PrimitiveShape::Cube);
    EXPECT_EQ(sparks.space, bt::ParticleSpace::World);
}

}  // namespace
