#pragma once
// Benches run frames at the headless runner's default frame time.
namespace bench {
inline constexpr float FrameSeconds = 1.0f / 60.0f;
}
