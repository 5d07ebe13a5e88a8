#pragma once
// Tweens of the canvas: colour and fade of images and text labels, fade of canvas groups, and the
// anchored position of layout rectangles, so a panel slides relative to its anchors whatever the
// screen's shape.
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/tween/Tween.h"

namespace bt {

class CanvasGroup;
class Graphic;
class RectLayout;

namespace Tween {

TweenHandle Tint(Graphic& graphic, Color end, float duration);
// Alpha only; the colour stays free for other tweens or code.
TweenHandle Fade(Graphic& graphic, float alpha, float duration);
TweenHandle Fade(CanvasGroup& group, float alpha, float duration);
TweenHandle AnchoredMove(RectLayout& layout, Vector2 end, float duration);

}  // namespace Tween
}  // namespace bt
