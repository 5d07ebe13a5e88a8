#pragma once
// The browser's sound: Web Audio fed by the game's mixer. Browsers start sound only from a user's
// gesture, so the audio context is made on the page's first touch, click or key; until then the
// mix runs and is dropped, so nothing piles up to burst out at the first touch. After each frame the
// mixed frames go out as one buffer scheduled right after the last, a short lead ahead of the
// context's clock. The page going to the background suspends the context and coming back resumes it.
#include <string_view>

#include "platform/audio/IAudioDevice.h"

namespace bt::web {

class WebAudioDevice final : public IAudioDevice {
public:
    // The rate phones' and desktops' audio mostly runs at, so the browser seldom resamples.
    static constexpr int kRate = 48000;
    static constexpr float kLeadSeconds = 0.1f;

    WebAudioDevice();

    int SampleRate() const override { return kRate; }
    int FramesWanted(float frameSeconds) override;
    void Submit(std::span<const float> frames) override;

    // "waiting" (for the first touch), "running", "suspended" (the page is away) or "none" (this
    // browser has no Web Audio).
    std::string_view State() const;

private:
    double owed = 0.0;  // frames of game time to mix and drop while there is no running context
    bool dropping = true;
};

}  // namespace bt::web
