#pragma once
// Tweens of world-space labels.
#include "platform/tween/Tween.h"

namespace bt {

class WorldTextLabel;

namespace Tween {

// Alpha only; the colour stays free for other tweens or code.
TweenHandle Fade(WorldTextLabel& label, float alpha, float duration);

}  // namespace Tween
}  // namespace bt
