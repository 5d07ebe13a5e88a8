#pragma once
// What shows the text a TextAnimationPlayer plays: a component on the player's object (the canvas's
// TextLabel is one). It is handed the text without the animation tags, other markup kept, and whoever
// draws it asks the player letter by letter where and whether to draw.
#include <string>

namespace bt {

class ITextDisplay {
public:
    virtual void SetText(std::string value) = 0;

protected:
    ~ITextDisplay() = default;
};

}  // namespace bt
