#include "platform/backend/web/browser/WebAudioDevice.h"

#include <emscripten/emscripten.h>

#include <algorithm>

#include "platform/log/Log.h"

namespace bt::web {

namespace {

// Module.btAudio: the context once a gesture made it, and the context time the next buffer starts at.
EM_JS(int, bt_audio_install, (), {
    const Audio = window.AudioContext || window.webkitAudioContext;
    if (!Audio) return 0;
    Module.btAudio = { context: null, next: 0 };
    const start = () => {
        const audio = Module.btAudio;
        if (!audio.context) {
            try {
                audio.context = new Audio();
            } catch (e) {
                return;
            }
        }
        if (audio.context.state !== 'running' && !document.hidden) audio.context.resume();
    };
    // Touch ends and clicks are what browsers take as the user's go-ahead; a touch's start may only
    // make the context, which the end then starts.
    for (const type of ['touchstart', 'touchend', 'pointerup', 'mousedown'])
        window.addEventListener(type, start, { capture: true });
    document.addEventListener('visibilitychange', () => {
        const context = Module.btAudio.context;
        if (!context) return;
        if (document.hidden) context.suspend(); else context.resume();
    });
    return 1;
});

// Frames to mix to keep the lead, or -1 while no context runs.
EM_JS(int, bt_audio_wanted, (int rate, double lead), {
    const audio = Module.btAudio;
    if (!audio || !audio.context || audio.context.state !== 'running') return -1;
    const now = audio.context.currentTime;
    // Behind the clock (a stall, a return from the background): start again just ahead of it.
    if (audio.next < now + 0.01) audio.next = now + 0.02;
    return Math.max(0, Math.round((now + lead - audio.next) * rate));
});

EM_JS(void, bt_audio_submit, (const float* frames, int count, int rate), {
    const audio = Module.btAudio;
    const buffer = audio.context.createBuffer(2, count, rate);
    const left = buffer.getChannelData(0);
    const right = buffer.getChannelData(1);
    const base = frames >> 2;
    for (let i = 0; i < count; ++i) {
        left[i] = HEAPF32[base + 2 * i];
        right[i] = HEAPF32[base + 2 * i + 1];
    }
    const source = audio.context.createBufferSource();
    source.buffer = buffer;
    source.connect(audio.context.destination);
    source.start(audio.next);
    audio.next += count / rate;
});

EM_JS(int, bt_audio_state, (), {
    const audio = Module.btAudio;
    if (!audio) return 0;
    if (!audio.context) return 1;
    return audio.context.state === 'running' ? 2 : 3;
});

}  // namespace

WebAudioDevice::WebAudioDevice() {
    if (!bt_audio_install()) Log::Info("this browser has no Web Audio: the game plays without sound");
}

int WebAudioDevice::FramesWanted(float frameSeconds) {
    const int wanted = bt_audio_wanted(kRate, kLeadSeconds);
    dropping = wanted < 0;
    if (!dropping) return wanted;
    owed += static_cast<double>(frameSeconds) * kRate;
    const auto frames = static_cast<int>(owed);
    owed -= frames;
    return frames;
}

void WebAudioDevice::Submit(std::span<const float> frames) {
    if (dropping || frames.empty()) return;
    bt_audio_submit(frames.data(), static_cast<int>(frames.size() / 2), kRate);
}

std::string_view WebAudioDevice::State() const {
    switch (bt_audio_state()) {
        case 1:
            return "waiting";
        case 2:
            return "running";
        case 3:
            return "suspended";
        default:
            return "none";
    }
}

}  // namespace bt::web
