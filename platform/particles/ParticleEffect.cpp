/*
 * Emits particles in bursts and at a steady rate, then ages, moves and fades them frame by frame.
 * Play sets the pool size and seed that Emit depends on, and OnFrame ages the living before it
 * lets out new ones. What is drawn and what only the simulation needs sit in two parallel vectors,
 * so births and removals must touch both alike. Stop ends emission only, while disabling also
 * clears the living.
 */
#include "platform/particles/ParticleEffect.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/math/Math.h"

namespace bt {

void ParticleEffect::Play() {
    playing = true;
    playTime = 0.0f;
    // The burst for the first round is made below, so the next falls due one duration later.
    nextBurst = duration;
    emitDebt = 0.0f;
    previousOrigin = GetTransform().Position();
    // Returns before drawing a seed, so an effect that emits nothing leaves the shared generator
    // untouched.
    if (!Emits()) return;
    random.Seed(Random::Shared().NextUInt());
    // Must precede Burst, since Emit refuses births once poolSize is reached.
    poolSize = static_cast<size_t>(PoolSize());
    particles.reserve(poolSize);
    motions.reserve(poolSize);
    Burst();
}

void ParticleEffect::Stop() {
    playing = false;
    playTime = 0.0f;
}

void ParticleEffect::Clear() {
    particles.clear();
    motions.clear();
}

Matrix4x4 ParticleEffect::SpaceToWorld() const {
    return space == ParticleSpace::Local ? GetTransform().LocalToWorld() : Matrix4x4::Identity();
}

bool ParticleEffect::IsSeeThrough() const {
    if (fadeOut > 0.0f) return true;
    for (const Color& color : colors)
        if (color.a < 1.0f) return true;
    return false;
}

void ParticleEffect::OnCreated() {
    if (playOnAwake) Play();
}

void ParticleEffect::OnDisabled() {
    Stop();
    Clear();
}

void ParticleEffect::OnFrame() {
    const float dt = GetGameObject().GetWorld().GetClock().DeltaTime();
    if (!(dt > 0.0f)) return;
    // Ages before emitting: newborns are advanced by their own share of the frame in Emit and must
    // not get a full step on top.
    AgeAll(dt);
    if (playing) EmitWhilePlaying(dt);
    previousOrigin = GetTransform().Position();
}

// Limits maxParticles to the allowed range and logs when it had to: 20000 keeps 10000, -5 keeps 0.
int ParticleEffect::PoolSize() const {
    if (maxParticles >= 0 && maxParticles <= MaxPoolSize) return maxParticles;
    const int kept = maxParticles < 0 ? 0 : MaxPoolSize;
    Log::Warning("ParticleEffect on " + GetGameObject().Path() + ": maxParticles " + std::to_string(maxParticles) +
                 " is outside 0 to " + std::to_string(MaxPoolSize) + "; it keeps " + std::to_string(kept));
    return kept;
}

void ParticleEffect::EmitWhilePlaying(float dt) {
    playTime += dt;
    // A one-shot emits only over the part of this frame before its end.
    const float overrun = loop ? 0.0f : playTime - duration;
    // With a duration of 1 s, a 0.02 s frame ending at 1.01 s emits for only 0.01 s.
    const float emitting = overrun > 0.0f ? dt - overrun : dt;
    if (rate > 0.0f && emitting > 0.0f) {
        emitDebt += rate * emitting;
        // A particle short of whole only by rounding is due: 60 frames of 1/60 s at 10 a second are 10.
        const float whole = std::floor(emitDebt + 1e-3f);
        // The fraction carries over: 30 a second over 0.05 s is 1.5, so one is born now and 0.5
        // waits. After rounding up, the debt may sit just below zero.
        emitDebt -= whole;
        // More than the pool holds would not be born anyway.
        const int due = static_cast<int>(std::min(whole, static_cast<float>(poolSize)));
        // Spread over the frame, so a moving world effect lays an even trail, not a clump a frame.
        const Vector3 now = GetTransform().Position();
        for (int i = 0; i < due; ++i) {
            // Births fall at the middle of equal slices: two in a 0.02 s frame come at 0.25 and
            // 0.75 of it, already 0.015 s and 0.005 s old.
            const float sinceStart = (static_cast<float>(i) + 0.5f) / static_cast<float>(due);
            Emit(dt * (1.0f - sinceStart), Vector3::LerpUnclamped(previousOrigin, now, sinceStart));
        }
    }
    // Rounds shorter than a frame burst once a frame.
    if (loop && duration > 0.0f && playTime >= nextBurst) {
        Burst();
        // Moves to the next round boundary after playTime, without making up rounds skipped: a
        // duration of 0.5 at 1.7 s gives 2.0.
        nextBurst = (std::floor(playTime / duration) + 1.0f) * duration;
    }
    if (!loop && playTime >= duration) Stop();
}

void ParticleEffect::Burst() {
    const Vector3 origin = GetTransform().Position();
    for (int i = 0; i < burstCount; ++i) Emit(0.0f, origin);
}

void ParticleEffect::Emit(float ago, Vector3 origin) {
    // Keeps both vectors within the capacity Play reserved, so births do not reallocate.
    if (particles.size() >= poolSize) return;
    // Always the same draws in the same order, whatever the settings, so a run repeats.
    const Vector3 offset = random.InsideUnitSphere() * radius;
    const Vector3 heading = ConeDirection() * random.Range(startSpeed.x, startSpeed.y);
    const float life = random.Range(lifetime.x, lifetime.y);
    const Quaternion turned = Quaternion::AngleAxis(random.Range(0.0f, 360.0f), random.OnUnitSphere());
    const Vector3 spinAxis = random.OnUnitSphere();
    const float spinSpeed = random.Range(spin.x, spin.y);
    const int pick = random.Range(0, static_cast<int>(colors.size()));
    // Move divides by the lifetime, so zero, negative and NaN lives are turned away here, after
    // the draws.
    if (!(life > 0.0f)) return;

    const bool spins = spinSpeed != 0.0f;
    Particle& particle = particles.emplace_back();
    Motion& motion = motions.emplace_back();
    particle.rotation = spins ? turned : Quaternion::Identity();
    motion.velocity = heading;
    if (space == ParticleSpace::World) {
        const Quaternion turn = GetTransform().Rotation();
        particle.position = origin + turn * offset;
        particle.rotation = turn * particle.rotation;
        motion.velocity = turn * heading;
    } else {
        particle.position = offset;
    }
    motion.spinAxis = spinAxis;
    motion.spinSpeed = spinSpeed;
    motion.lifetime = life;
    motion.color = colors.empty() ? Color::White() : colors[static_cast<size_t>(pick)];
    const float keptSpeed = drag > 0.0f ? std::exp(-drag * ago) : 1.0f;
    // Set before Move, which derives size and colour from the age. For a burst `ago` is 0, so Move
    // shifts nothing but still fills in both.
    motion.age = ago;
    Move(particles.size() - 1, ago, keptSpeed);
}

// Picks the cosine evenly, not the angle, because a sphere's area grows evenly with height along
// its axis; even angles would crowd the middle. A spread of 60 draws cosines from 0.5 to 1. The
// cap is built around up, then turned onto `direction`, with up standing in for a zero vector.
Vector3 ParticleEffect::ConeDirection() {
    // Even over the cap of the unit sphere within `spread` of the axis.
    const float cosine = random.Range(std::cos(spread * Math::Deg2Rad), 1.0f);
    const float around = random.Range(0.0f, 2.0f * Math::Pi);
    const float sine = std::sqrt(std::max(0.0f, 1.0f - cosine * cosine));
    const Vector3 local{sine * std::cos(around), cosine, sine * std::sin(around)};
    const Vector3 axis = direction.SqrMagnitude() > 0.0f ? direction.Normalized() : Vector3::Up();
    return Quaternion::FromToRotation(Vector3::Up(), axis) * local;
}

void ParticleEffect::AgeAll(float dt) {
    const float keptSpeed = drag > 0.0f ? std::exp(-drag * dt) : 1.0f;
    for (size_t i = 0; i < particles.size();) {
        motions[i].age += dt;
        if (motions[i].age >= motions[i].lifetime) {
            // The last particle now sits at i and has not been aged this frame, so i does not
            // advance.
            Remove(i);
            continue;
        }
        Move(i, dt, keptSpeed);
        ++i;
    }
}

void ParticleEffect::Move(size_t index, float dt, float keptSpeed) {
    Particle& particle = particles[index];
    Motion& motion = motions[index];
    // Velocity is updated before position, so the step uses the new speed.
    motion.velocity = (motion.velocity + gravity * dt) * keptSpeed;
    particle.position += motion.velocity * dt;
    if (motion.spinSpeed != 0.0f)
        particle.rotation = Quaternion::AngleAxis(motion.spinSpeed * dt, motion.spinAxis) * particle.rotation;

    const float lived = Math::Clamp01(motion.age / motion.lifetime);
    particle.size = proportions * Math::Lerp(startSize, endSize, lived);
    particle.color = motion.color;
    // With fadeOut 0.25, a particle at 0.9 of its life keeps 0.1 / 0.25 = 0.4 of its alpha.
    // Starting from motion.color each time keeps the fade from compounding.
    if (fadeOut > 0.0f) particle.color.a *= Math::Clamp01((1.0f - lived) / fadeOut);
}

// Fills the gap with the last entry instead of shifting the rest, which changes the order. Both
// vectors get the same move so indices still match.
void ParticleEffect::Remove(size_t index) {
    particles[index] = particles.back();
    particles.pop_back();
    motions[index] = motions.back();
    motions.pop_back();
}

}  // namespace bt
