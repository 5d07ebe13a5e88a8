/*
 * Opens SDL's default audio device and feeds it by queue: FramesWanted tells the caller how many
 * frames are missing from the lead, and Submit appends what the caller then mixes.
 */
#include "platform/backend/sdl/SdlAudioDevice.h"

#include <SDL.h>

namespace bt {
namespace {

constexpr int kBytesPerFrame = 2 * static_cast<int>(sizeof(float));

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("the audio system will not start: ") + SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    SDL_AudioSpec have{};
    // Only the rate may differ from what was asked; SDL converts the rest, so a frame stays 8
    // bytes, and the real rate is read from have.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) {
        error = std::string("no audio device: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // SDL opens a device paused.
    SDL_PauseAudioDevice(device, 0);
    return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(device, have.freq));
}

SdlAudioDevice::~SdlAudioDevice() {
    SDL_CloseAudioDevice(device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudioDevice::FramesWanted(float /*frameSeconds*/) {
    const int queued = static_cast<int>(SDL_GetQueuedAudioSize(device)) / kBytesPerFrame;
    // At a rate of 48000 the lead is 3840 frames, so with 1000 queued 2840 are wanted.
    const int lead = static_cast<int>(kLeadSeconds * static_cast<float>(rate));
    return queued < lead ? lead - queued : 0;
}

void SdlAudioDevice::Submit(std::span<const float> frames) {
    SDL_QueueAudio(device, frames.data(), static_cast<std::uint32_t>(frames.size_bytes()));
}

}  // namespace bt
