#pragma once
// Where the game's sounds go: the mixer the session plugged in, or nowhere. Sounds are named as in
// assets/audio/Sounds.json; a name the mixer does not know plays nothing, so game code never asks
// whether sound is there.
#include <string_view>

#include "platform/audio/Mixer.h"

namespace bt {

// What every button plays when it is pressed.
inline constexpr std::string_view kButtonClickSound = "Click";

class Audio {
public:
    Audio() = delete;

    // Not owned. nullptr unplugs; so does the end of a world, as with haptics.
    static void SetMixer(Mixer* mixer);
    static Mixer* Current();

    static void Play(std::string_view sound, float volume = 1.0f);
    // Call each frame the loop should go on (Mixer::Hold).
    static void Hold(std::string_view sound);
    static void PlayMusic(std::string_view sound);
    static void SetMusicEnabled(bool enabled);
};

}  // namespace bt
