#pragma once
// What game code needs of the on-screen joystick, which lives in ui/ where gameplay may not reach:
// the joystick attaches its scene object here, and every frame it publishes whether the screen is
// held and its stick's offset, which the listeners then get.
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/math/Vector2.h"

class JoyStickLink {
public:
    using InputAction = std::function<void(bt::Vector2)>;

    // The one link of the world; a statics reset empties it.
    static JoyStickLink& Current();

    // By the joystick.
    void Attach(bt::GameObject& panel) { panelObject = &panel; }
    void Publish(bool isDown, bt::Vector2 offset);
    void Release() { down = false; }

    // The joystick's scene object; nullptr before one attached or once it is gone.
    bt::GameObject* Panel() const { return panelObject.Get(); }
    bool Down() const { return down && Panel(); }
    // Dropped once `owner` is destroyed, so a level's worker never hears the next level's stick.
    void OnJoyStickInput(bt::Component& owner, InputAction action);

private:
    struct Listener {
        bt::Handle<bt::Component> owner;
        InputAction action;
    };

    bt::Handle<bt::GameObject> panelObject;
    bool down = false;
    std::vector<Listener> listeners;
};
