#pragma once
// The audio facility: where the mixed frames go. A device backend (SDL's queue on the desktop, Web
// Audio in the browser, the recorder headless) says how many frames it wants after each game frame
// and takes them; the game plays through Audio (Audio.h), never through a device or the mixer.
#include <span>

namespace bt {

class IAudioDevice {
public:
    virtual ~IAudioDevice() = default;
    virtual int SampleRate() const = 0;
    // Stereo frames to mix now, after a game frame of frameSeconds: what keeps the device's buffer
    // full, never more than the mixer's pass (Mixer::kMaxPassFrames) times a few.
    virtual int FramesWanted(float frameSeconds) = 0;
    // Interleaved stereo floats in -1..1, FramesWanted() frames of them.
    virtual void Submit(std::span<const float> frames) = 0;
};

}  // namespace bt
