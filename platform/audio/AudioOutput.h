#pragma once
// Feeds a device from a mixer once per game frame, into a buffer reserved at start, and pauses the
// mix while the game's clock stands still (its time scale at 0) or the runner says it is away.
#include <vector>

#include "platform/audio/IAudioDevice.h"
#include "platform/audio/Mixer.h"

namespace bt {

class AudioOutput {
public:
    // The most one frame may ask for: a long stall is heard as a gap, not as a pile of late sound.
    static constexpr int kMaxFramesPerPump = 4 * Mixer::kMaxPassFrames;

    AudioOutput(Mixer& mixer, IAudioDevice& device);

    void Pump(float frameSeconds, bool gamePaused);

private:
    Mixer& mixer;
    IAudioDevice& device;
    std::vector<float> buffer;
};

}  // namespace bt
