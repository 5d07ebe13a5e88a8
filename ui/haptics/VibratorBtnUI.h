#pragma once
// A haptics button: shows whether haptics are on and switches them when clicked. Where haptics
// cannot play, a stand-alone button takes itself off the screen; one that keeps its place (the
// settings panel's) stays, reads off and switches nothing.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

class VibratorBtnUI : public bt::Component {
public:
    // Picture asset paths.
    std::string vibratorOnSprite;
    std::string vibratorOffSprite;
    // Off the screen where haptics cannot play; false keeps it there, reading off.
    bool hideWithoutHaptics = true;

protected:
    // Finds its button and image on its own object.
    void OnCreated() override;
    void OnFirstFrame() override;

private:
    void ShowSwitch(bool enabled);

    bt::Handle<bt::Button> btn;
    bt::Handle<bt::Image> btnImg;
};
