#include "platform/audio/Audio.h"

#include "platform/core/Statics.h"

namespace bt {
namespace {

Mixer* current = nullptr;
bool audioResetRegistered = false;

}  // namespace

void Audio::SetMixer(Mixer* mixer) {
    current = mixer;
    // A statics reset drops its callbacks once run, so the reset re-arms with the next mixer.
    if (current && !audioResetRegistered) {
        audioResetRegistered = true;
        Statics::OnReset([] {
            current = nullptr;
            audioResetRegistered = false;
        });
    }
}

Mixer* Audio::Current() { return current; }

void Audio::Play(std::string_view sound, float volume) {
    if (current) current->Play(current->Find(sound), volume);
}

void Audio::Hold(std::string_view sound) {
    if (current) current->Hold(current->Find(sound));
}

void Audio::PlayMusic(std::string_view sound) {
    if (current) current->PlayMusic(current->Find(sound));
}

void Audio::SetMusicEnabled(bool enabled) {
    if (current) current->SetMusicEnabled(enabled);
}

}  // namespace bt
