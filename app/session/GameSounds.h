#pragma once
// The game's sounds, as game code plays them by name, and how each plays: the files under
// assets/audio/ (made by its make_sounds.py).
#include <string>
#include <string_view>

#include "platform/audio/Mixer.h"

// The rate the sounds are made at, and the headless mixer's.
inline constexpr int kGameSoundRate = 22050;
inline constexpr std::string_view kGameMusic = "Music";

// Loads them from <assetsDir>/audio; what cannot be read is logged and stays silent.
void LoadGameSounds(bt::Mixer& mixer, const std::string& assetsDir);
