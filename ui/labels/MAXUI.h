#pragma once
// "MAX" over the worker: blinks in three half-cycles and stays when the sand or the stone load is
// full, vanishes at once when a piece comes off.
#include "platform/tween/Tween.h"
#include "ui/labels/WorldUI.h"

class MAXUI : public WorldUI {
public:
    bt::TweenHandle tween;

    void ShowText(int room, int maxRoom);

protected:
    void OnFirstFrame() override;
    void Text() override {}
};
