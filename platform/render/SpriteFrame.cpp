/*
 * Appends quads to a layer, extending the last draw when texture, picture and clip all match. Only
 * the last draw is compared, since joining an earlier one would change the drawing order.
 */
#include "platform/render/SpriteFrame.h"

namespace bt {

namespace {

bool SameClip(const SpriteDraw& draw, const Rect* clip) {
    if (!clip) return !draw.clipped;
    return draw.clipped && draw.clip.x == clip->x && draw.clip.y == clip->y && draw.clip.width == clip->width &&
           draw.clip.height == clip->height;
}

}  // namespace

void SpriteLayer::AddQuad(const Vector3 (&corners)[4], Vector2 uvMin, Vector2 uvMax, Color color,
                          SpriteTexture texture, const PictureImage* picture, const Rect* clip) {
    const Vector2 uvs[4] = {uvMin, {uvMin.x, uvMax.y}, uvMax, {uvMax.x, uvMin.y}};
    for (int corner = 0; corner < 4; ++corner) vertices.push_back({corners[corner], uvs[corner], color});
    if (!draws.empty()) {
        SpriteDraw& last = draws.back();
        if (last.texture == texture && last.picture == picture && SameClip(last, clip)) {
            ++last.quadCount;
            return;
        }
    }
    // The quad's vertices are already in: for the fourth quad QuadCount() is 4, so firstQuad is 3.
    SpriteDraw draw{texture, picture, QuadCount() - 1, 1, clip != nullptr, clip ? *clip : Rect{}};
    draws.push_back(draw);
}

}  // namespace bt
