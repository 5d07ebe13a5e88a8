#pragma once
// Clips what its object and everything below it draw to its RectLayout's rectangle on screen (the
// box around it when the element is turned), such as a long name in an input field. Masks inside
// masks clip to what both let through. Drawing only: pointer hits are not clipped.
#include "platform/core/Component.h"

namespace bt {

class RectMask : public Component {};

}  // namespace bt
