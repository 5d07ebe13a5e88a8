/*
 * Passes sound requests on to the plugged-in mixer, which first looks up the name; with no mixer
 * plugged in, a request does nothing.
 */
#include "platform/audio/Audio.h"

#include "platform/core/Statics.h"

namespace bt {
namespace {

Mixer* pluggedMixer = nullptr;
bool audioResetRegistered = false;

}  // namespace

void Audio::SetMixer(Mixer* mixer) {
    pluggedMixer = mixer;
    // A statics reset drops its callbacks once run, so the reset re-arms with the next mixer.
    if (pluggedMixer && !audioResetRegistered) {
        // Swapping mixers between resets adds no second callback: the flag stays set, even after
        // nullptr unplugs, until the reset clears it.
        audioResetRegistered = true;
        Statics::OnReset([] {
            pluggedMixer = nullptr;
            audioResetRegistered = false;
        });
    }
}

Mixer* Audio::Current() { return pluggedMixer; }

void Audio::Play(std::string_view sound, float volume) {
    if (pluggedMixer) pluggedMixer->Play(pluggedMixer->Find(sound), volume);
}

void Audio::Hold(std::string_view sound) {
    if (pluggedMixer) pluggedMixer->Hold(pluggedMixer->Find(sound));
}

void Audio::PlayMusic(std::string_view sound) {
    if (pluggedMixer) pluggedMixer->PlayMusic(pluggedMixer->Find(sound));
}

void Audio::SetMusicEnabled(bool enabled) {
    if (pluggedMixer) pluggedMixer->SetMusicEnabled(enabled);
}

}  // namespace bt
