#pragma once
// A stand-alone haptics button: shows whether haptics are on and switches them when clicked. Where
// haptics cannot play, the button takes itself off the screen.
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

protected:
    // Finds its button and image on its own object.
    void OnCreated() override;
    void OnFirstFrame() override;

private:
    void ShowSwitch(bool enabled);

    bt::Handle<bt::Button> btn;
    bt::Handle<bt::Image> btnImg;
};
