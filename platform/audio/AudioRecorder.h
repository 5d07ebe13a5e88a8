#pragma once
// A device that plays nothing: it takes the game's frame time in mixed frames and remembers how loud
// they were, so tests and the headless runner see what would have sounded. What started is the
// mixer's own count (Mixer::Started).
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/audio/IAudioDevice.h"

namespace bt {

class AudioRecorder final : public IAudioDevice {
public:
    explicit AudioRecorder(int sampleRate = 22050) : sampleRate(sampleRate) {}

    int SampleRate() const override { return sampleRate; }
    int FramesWanted(float frameSeconds) override {
        owed += static_cast<double>(frameSeconds) * sampleRate;
        const auto frames = static_cast<int>(owed);
        owed -= frames;
        return frames;
    }
    void Submit(std::span<const float> frames) override {
        float framePeak = 0.0f;
        for (float sample : frames) framePeak = std::max(framePeak, std::fabs(sample));
        peak = std::max(peak, framePeak);
        lastPeak = framePeak;
        framesTaken += static_cast<std::int64_t>(frames.size() / 2);
        if (framePeak > 0.0f) framesAudible += static_cast<std::int64_t>(frames.size() / 2);
    }

    float Peak() const { return peak; }          // the loudest sample so far
    float LastPeak() const { return lastPeak; }  // the loudest of the last game frame
    std::int64_t FramesTaken() const { return framesTaken; }
    // Frames of game frames in which anything sounded.
    std::int64_t FramesAudible() const { return framesAudible; }

private:
    int sampleRate;
    double owed = 0.0;
    float peak = 0.0f;
    float lastPeak = 0.0f;
    std::int64_t framesTaken = 0;
    std::int64_t framesAudible = 0;
};

}  // namespace bt
