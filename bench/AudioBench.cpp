// The mixer's cost per game frame at the desktop's 48 kHz: the game's own sounds, the music with
// the dig loop held and a burst of coins on top (more than their voice limit), and the decoded
// sounds' memory.
#include <benchmark/benchmark.h>

#include <vector>

#include "app/session/GameSounds.h"
#include "bench/AllocationCounter.h"
#include "platform/audio/Mixer.h"

namespace {

constexpr int kOutputRate = 48000;
constexpr int kFramesPerGameFrame = kOutputRate / 60;

void BM_MixOneGameFrame(benchmark::State& state) {
    const bool busy = state.range(0) != 0;
    bt::Mixer mixer(kOutputRate);
    LoadGameSounds(mixer, BLACKTOP_ASSETS_DIR);
    std::vector<float> out(static_cast<std::size_t>(kFramesPerGameFrame) * 2);
    const bt::SoundId dig = mixer.Find("Dig");
    const bt::SoundId coin = mixer.Find("Coin");
    const bt::SoundId land = mixer.Find("PieceLand");
    mixer.PlayMusic(mixer.Find("Music"));
    mixer.Mix(out);
    int frame = 0;
    const std::size_t before = bench::AllocationCount();
    for (auto _ : state) {
        if (busy) {
            mixer.Hold(dig);
            mixer.Play(coin);
            if (frame % 4 == 0) mixer.Play(land);
        }
        mixer.Mix(out);
        benchmark::DoNotOptimize(out.data());
        ++frame;
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frame));
    state.counters["decodedKiB"] = static_cast<double>(mixer.DecodedBytes()) / 1024.0;
    state.counters["peak"] = mixer.Peak();
}
BENCHMARK(BM_MixOneGameFrame)->Arg(0)->Arg(1)->ArgName("busy");

}  // namespace
