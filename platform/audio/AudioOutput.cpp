/*
 * Passes the game's frame time to the device, mixes the number of stereo frames it asks for and
 * submits them. The pause flag is set first because Mix() reads it.
 */
#include "platform/audio/AudioOutput.h"

#include <algorithm>
#include <span>

namespace bt {

AudioOutput::AudioOutput(Mixer& mixer, IAudioDevice& device)
    : mixer(mixer), device(device), buffer(static_cast<std::size_t>(kMaxFramesPerPump) * 2) {}

void AudioOutput::Pump(float frameSeconds, bool gamePaused) {
    mixer.SetPaused(gamePaused);
    const int frames = std::clamp(device.FramesWanted(frameSeconds), 0, kMaxFramesPerPump);
    if (frames == 0) return;
    const std::span<float> mixed(buffer.data(), static_cast<std::size_t>(frames) * 2);
    mixer.Mix(mixed);
    device.Submit(mixed);
}

}  // namespace bt
