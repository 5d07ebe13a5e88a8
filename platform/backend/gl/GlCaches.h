#pragma once
// What the device's caches share: GL objects kept by key between frames, each entry stamped with the
// last frame that used it, and released once no frame has for a while (about five seconds at 60).
#include <cstdint>

namespace bt::gl {

inline constexpr std::uint64_t UnusedFrames = 300;

// `entries` maps keys to entries with a `lastFrame`; `release` frees an entry's GL objects before it
// is dropped.
template <typename Map, typename Release>
void ForgetUnused(Map& entries, std::uint64_t frame, Release release) {
    std::erase_if(entries, [&](auto& entry) {
        if (frame - entry.second.lastFrame <= UnusedFrames) return false;
        release(entry.second);
        return true;
    });
}

}  // namespace bt::gl
