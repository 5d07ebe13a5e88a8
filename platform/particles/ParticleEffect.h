#pragma once
// A particle effect: an emitter that plays for its duration (or until stopped when it loops) and the
// particles it has let out, simulated on game time, so a frozen time scale freezes them. Game code
// only plays and stops it; after a Stop, or at the end of a one-shot, the living particles finish
// their lives and no new ones are born. The renderer draws each particle as an instance of `shape`.
// The particles live in a pool of `maxParticles` set up at Play, so a playing effect allocates
// nothing. Their random draws come from a generator of the effect's own, seeded at each Play with
// one number from the game's shared source: a run with the same seed repeats, and the many draws of
// an effect, which follow frame times, do not shift the numbers the game itself draws.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/Component.h"
#include "platform/geometry/Primitive.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/random/Random.h"

namespace bt {

// Where particles live once born. World: they stay where they were let out when the effect moves
// (a car's smoke trail). Local: they move and turn with the effect (anything on a screen canvas).
enum class ParticleSpace : std::uint8_t { Local, World };

// One living particle as it is drawn, in the effect's space (ParticleEffect::SpaceToWorld).
struct Particle {
    Vector3 position;
    Quaternion rotation;
    Vector3 size;  // extent along the shape's own axes
    Color color;   // with the fade-out applied
};

class ParticleEffect : public Component {
public:
    // A typo in a template must not eat the memory.
    static constexpr int MaxPoolSize = 10000;

    float duration = 1.0f;  // seconds of game time
    bool loop = false;
    bool playOnAwake = false;

    // Emission. A loop bursts again at the start of each round of `duration`.
    int burstCount = 0;     // particles at Play
    float rate = 0.0f;      // particles a second while playing
    int maxParticles = 100;  // living at once; what would be born past it is not

    // Each particle, from birth. Ranges are [min, max], drawn with both ends included.
    Vector2 lifetime{1.0f, 1.0f};    // seconds
    Vector2 startSpeed{1.0f, 1.0f};  // units a second
    Vector3 direction = Vector3::Up();  // in the effect's own axes
    float spread = 0.0f;  // degrees: born heading anywhere within this angle of `direction`
    float radius = 0.0f;  // born anywhere within this distance of the effect's origin
    // Units a second squared along the axes of the particles' space (for a world effect the world's,
    // for a local one the effect's own).
    Vector3 gravity;
    float drag = 0.0f;  // speed lost: velocity falls by the factor e^(-drag) each second
    // Size over life, from startSize at birth to endSize at death, times `proportions` along the
    // shape's axes (a flat card is [1, 0.05, 0.6]).
    float startSize = 1.0f;
    float endSize = 1.0f;
    Vector3 proportions = Vector3::One();
    // Degrees a second, about an axis of its own. A spinning particle is born turned any way;
    // one that does not spin keeps the effect's orientation.
    Vector2 spin{0.0f, 0.0f};
    std::vector<Color> colors;  // each particle takes one of them; white when empty
    float fadeOut = 0.0f;       // share of the end of life over which the colour fades out, 0 to 1
    PrimitiveShape shape = PrimitiveShape::Sphere;
    ParticleSpace space = ParticleSpace::Local;

    // Starts (or restarts) emitting: the burst at once, then `rate` a second.
    void Play();
    // Stops emitting; living particles finish their lives.
    void Stop();
    // Drops every living particle at once.
    void Clear();
    bool IsPlaying() const { return playing; }
    // Playing, or particles still alive.
    bool IsAlive() const { return playing || !particles.empty(); }
    // Seconds since the last Play.
    float PlayTime() const { return playTime; }

    std::span<const Particle> Particles() const { return particles; }
    // From the particles' space to the world: the effect's own matrix for a local effect, the
    // identity for a world one.
    Matrix4x4 SpaceToWorld() const;
    // True when some particle can be drawn with alpha below 1, so the renderer puts all of them in
    // the blended pass, in one run.
    bool IsSeeThrough() const;

protected:
    void OnCreated() override;
    void OnFrame() override;
    // An effect switched off keeps nothing to show when it comes back.
    void OnDisabled() override;

private:
    // What a particle carries besides what is drawn.
    struct Motion {
        Vector3 velocity;
        Vector3 spinAxis = Vector3::Up();
        float spinSpeed = 0.0f;  // degrees a second
        float age = 0.0f;
        float lifetime = 1.0f;
        Color color = Color::White();
    };

    bool Emits() const { return burstCount > 0 || rate > 0.0f; }
    int PoolSize() const;
    void EmitWhilePlaying(float dt);
    // `ago` seconds into this frame's past, from `origin` (world effects: where the effect was then).
    void Emit(float ago, Vector3 origin);
    void Burst();
    Vector3 ConeDirection();
    void AgeAll(float dt);
    void Move(size_t index, float dt, float keptSpeed);
    void Remove(size_t index);

    bool playing = false;
    float playTime = 0.0f;
    float nextBurst = 0.0f;  // play time of a loop's next round
    float emitDebt = 0.0f;  // particles due but not yet whole
    Vector3 previousOrigin;
    size_t poolSize = 0;  // as the last Play set it up
    Random random;
    std::vector<Particle> particles;  // the living, in no particular order
    std::vector<Motion> motions;      // one per particle, at the same index
};

}  // namespace bt
