#pragma once
// A line or block of text on the canvas. The text keeps its markup (<color=...>, <size=...>); the
// renderer reads it when it draws.
#include <string>

#include "platform/text/ITextDisplay.h"
#include "platform/text/TextAlignment.h"
#include "platform/ui/Graphic.h"

namespace bt {

class TextLabel : public Graphic, public ITextDisplay {
public:
    std::string text;
    float fontSize = 36.0f;  // canvas units
    TextAlignment alignment = TextAlignment::MiddleCenter;

    void SetText(std::string value) override { text = std::move(value); }
};

}  // namespace bt
