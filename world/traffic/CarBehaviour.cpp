/*
 * Polls the joystick each frame into play, whose listener passes changes on to the wheels and
 * smoke.
 */
#include "world/traffic/CarBehaviour.h"

#include "framework/JoyStickLink.h"

void CarBehaviour::OnCreated() {
    // The handle lets a call made after this component is gone return early; equal values, such as
    // true to true, leave wheels and smoke untouched.
    play.Regist(Changeable<bool>::Listener::Keyed(this, [self = bt::Handle<CarBehaviour>(this)](bool before, bool after) {
        CarBehaviour* live = self.Get();
        if (!live || before == after) return;
        live->PlayFX(after);
        for (const auto& handle : live->wheels)
            if (Wheel* wheel = handle.Get()) wheel->Rotate(after);
    }));
}

void CarBehaviour::OnFrame() {
    play.SetValue(JoyStickLink::Current().Down());
}

void CarBehaviour::PlayFX(bool playing) {
    for (const auto& handle : smokes)
        if (bt::ParticleEffect* smoke = handle.Get()) {
            if (playing)
                smoke->Play();
            else
                smoke->Stop();
        }
}
