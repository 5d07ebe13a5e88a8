#pragma once
// The desktop's sound: an SDL audio device in queue mode, stereo float at the rate the device
// likes. After each game frame the mixer tops the queue up to a short lead, so no callback thread
// ever touches the game; while the window is minimised no frames run and the queue plays out into
// silence, and the next frame fills it again.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/IAudioDevice.h"

namespace bt {

class SdlAudioDevice final : public IAudioDevice {
public:
    // How far ahead of the speaker the queue is kept: a frame's hitch fits in it.
    static constexpr float kLeadSeconds = 0.08f;

    // nullptr with `error` naming the step that failed (no audio system, no device).
    static std::unique_ptr<SdlAudioDevice> Open(std::string& error);
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;
    ~SdlAudioDevice() override;

    int SampleRate() const override { return rate; }
    int FramesWanted(float frameSeconds) override;
    void Submit(std::span<const float> frames) override;

private:
    SdlAudioDevice(std::uint32_t device, int rate) : device(device), rate(rate) {}

    std::uint32_t device;
    int rate;
};

}  // namespace bt
