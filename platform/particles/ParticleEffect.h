#pragma once
// A particle effect that plays for its duration (or until stopped when it loops). The renderer emits
// and draws its particles while it plays; game code only starts and stops it.
#include "platform/core/Component.h"

namespace bt {

class ParticleEffect : public Component {
public:
    float duration = 1.0f;  // seconds of game time
    bool loop = false;
    bool playOnAwake = false;

    void Play();
    void Stop();
    bool IsPlaying() const { return playing; }
    // Seconds since the last Play, for the renderer's emission.
    float PlayTime() const { return playTime; }

protected:
    void OnCreated() override;
    void OnFrame() override;
    void OnDisabled() override { Stop(); }

private:
    bool playing = false;
    float playTime = 0.0f;
};

}  // namespace bt
