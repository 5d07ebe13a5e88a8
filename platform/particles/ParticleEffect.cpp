#include "platform/particles/ParticleEffect.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace bt {

void ParticleEffect::Play() {
    playing = true;
    playTime = 0.0f;
}

void ParticleEffect::Stop() {
    playing = false;
    playTime = 0.0f;
}

void ParticleEffect::OnCreated() {
    if (playOnAwake) Play();
}

void ParticleEffect::OnFrame() {
    if (!playing) return;
    playTime += GetGameObject().GetWorld().GetClock().DeltaTime();
    if (!loop && playTime >= duration) Stop();
}

}  // namespace bt
