/*
 * Places each glyph's rectangle in the layer's space and adds it as a quad, its corners in the
 * order SpriteLayer expects.
 */
#include "platform/render/TextSprites.h"

namespace bt {

void AddTextSprites(const TextLayout& text, const Matrix4x4& boxToLayer, const Rect* clip, SpriteLayer& layer) {
    for (const TextQuad& glyph : text.Quads()) {
        const Rect& r = glyph.rect;
        const Vector3 corners[4] = {boxToLayer.MultiplyPoint3x4({r.XMin(), r.YMin(), 0.0f}),
                                    boxToLayer.MultiplyPoint3x4({r.XMin(), r.YMax(), 0.0f}),
                                    boxToLayer.MultiplyPoint3x4({r.XMax(), r.YMax(), 0.0f}),
                                    boxToLayer.MultiplyPoint3x4({r.XMax(), r.YMin(), 0.0f})};
        // Atlas pixels, rows from the top; the device divides by the size the atlas has when drawing.
        const AtlasRect& a = glyph.atlas;
        // Atlas rows run downwards, so the lower edge has the larger y: a glyph at y 10 with
        // height 20 runs from 30 at its bottom to 10 at its top.
        const Vector2 lowerLeft{static_cast<float>(a.x), static_cast<float>(a.y + a.height)};
        const Vector2 upperRight{static_cast<float>(a.x + a.width), static_cast<float>(a.y)};
        layer.AddQuad(corners, lowerLeft, upperRight, glyph.color, SpriteTexture::Glyphs, nullptr, clip);
    }
}

}  // namespace bt
