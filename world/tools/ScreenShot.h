#pragma once
// The screenshot tool of the debug keys: TimeScaleZero freezes the game and saves the screen into a
// folder per screen size under the data directory; TimeScaleOne lets the game run again.
#include <string>

#include "platform/core/Component.h"

class ScreenShot : public bt::Component {
public:
    static constexpr const char* ProductName = "Blacktop";

    // "<data directory>/Blacktop_Screenshot/<width>x<height>"; empty without a data directory.
    static std::string Folder(int width, int height);

    void FreezeAndCapture();
    void Resume();

protected:
    void OnFirstFrame() override;
};
