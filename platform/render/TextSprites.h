#pragma once
// Laid-out text into sprite quads: each glyph's box-unit rectangle through `boxToLayer` (an affine map
// from the text box's plane, lower-left origin, to the layer's space), sampling the glyph atlas.
#include "platform/math/Matrix4x4.h"
#include "platform/math/Rect.h"
#include "platform/render/SpriteFrame.h"
#include "platform/text/TextLayout.h"

namespace bt {

void AddTextSprites(const TextLayout& text, const Matrix4x4& boxToLayer, const Rect* clip, SpriteLayer& layer);

}  // namespace bt
