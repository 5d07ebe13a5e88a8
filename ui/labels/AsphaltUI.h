#pragma once
// How full the worker's asphalt tank is: "{0}%" over the worker, red when empty, green when full,
// white between, and the level of the tank gauge on its back.
#include <string>

#include "platform/math/Color.h"
#include "platform/tween/Tween.h"
#include "ui/labels/WorldUI.h"

class AsphaltUI : public WorldUI {
public:
    bt::TweenHandle colorTween;

    // The share as the label prints it: rounded to two decimals, halves to the even neighbour,
    // without trailing zeros ("50%", "33.33%").
    static std::string Percent(float share);
    static bt::Color ColorFor(float share);

protected:
    void Text() override;

private:
    // The colour the running tween heads for: the tween restarts only when it changes, so a steady
    // tank starts no tween (and allocates nothing) each step.
    bt::Color heading{-1, -1, -1, -1};
};
