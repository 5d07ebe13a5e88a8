#pragma once
// The floating joystick. A press on the screen that lands on no UI control puts its base under the
// finger; the stick follows the finger inside the base and stays on the rim beyond it, while the base
// creeps after the finger. Every frame the listeners get the stick's offset from the base centre in
// canvas units (unclamped), or zero while the screen is not held.
#include <functional>
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/ui/RectLayout.h"

namespace bt {
class Transform;
}

class JoyStickPanel : public bt::Component {
public:
    static constexpr float FollowSpeed = 5.0f;
    // Canvas units the stick may sit from the base centre.
    static constexpr float Radius = 50.0f;

    // The joystick created last; nullptr when it is gone.
    static JoyStickPanel* Panel();

    // Builds a joystick from the template "JoyStickPanel" under root, or under a screen canvas of the
    // scene (made when there is none) when root is null. nullptr, after logging, without the template.
    static JoyStickPanel* GetJoyStickPanel(bool isVisible, bt::Transform* root = nullptr);

    bool _down() const { return down; }
    // Returns this joystick, so registrations can be chained.
    JoyStickPanel& OnJoyStickInput(std::function<void(bt::Vector2)> action);

    // The size of the screen canvas around the joystick, measured on first use and then kept.
    bt::Vector2 CanvasSize();
    // Not on ad-sized screens: there the joystick steers without being drawn.
    void ShowJoyStickRender();
    void HideJoyStickRender();
    // Keeps the joystick working but never seen.
    void SetJoystickInvisible();

    // Where the current press began, in screen pixels; drifts after a finger beyond the rim.
    bt::Vector3 DownPosition() const { return _downPos; }

protected:
    void OnCreated() override;
    void OnFrame() override;
    void OnDisabled() override;

private:
    // Whether a press this frame may start the joystick: not on any UI element.
    static bool PressIsFree(bt::Vector2 pointer);
    void Press(bt::Vector2 pointer);
    // Closes the upgrade panel and the road-name form, and clears the first-play hint the first time.
    static void DismissPanelsForPress();
    // The stick's unclamped offset; pulls the stick back onto the rim and the base after the finger.
    bt::Vector2 Drive(bt::Vector2 pointer);
    void Invoke(bt::Vector2 offset) const;
    static void SetRenderActive(bt::RectLayout* layout, bool active);

    std::optional<bt::Vector2> _canvasSize;
    bt::Handle<bt::RectLayout> _joyStickBackRect;
    bt::Handle<bt::RectLayout> _stickRect;
    // An invisible stick under the joystick's own object that marks where the finger is.
    bt::Handle<bt::RectLayout> _stickRectClone;
    bt::Vector3 _downPos;
    bool down = false;
    bool canvasMissingReported = false;
    std::vector<std::function<void(bt::Vector2)>> _onJoyStickInput;
};
