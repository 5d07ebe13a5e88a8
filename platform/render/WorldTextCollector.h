#pragma once
// World text labels as sprites, depth-tested against the scene. Each label is laid out around its
// object's position at a raster density near the size it appears on screen (in steps, so a moving
// camera does not fill the glyph atlas with near-identical sizes). Objects under a screen canvas
// are the canvas's; the scene walk (FrameCollector) lists the labels. Steady frames allocate nothing.
#include <span>

#include "platform/render/SpriteFrame.h"
#include "platform/text/TextLayout.h"

namespace bt {

class Camera;
class GlyphAtlas;
class WorldTextLabel;
class World;

class WorldTextCollector {
public:
    explicit WorldTextCollector(GlyphAtlas& atlas) : atlas(atlas) {}

    // Rebuilds `layer` (its transform: `viewProjection`) from `labels`, the world's active ones.
    void Collect(World& world, std::span<const WorldTextLabel* const> labels, const Matrix4x4& viewProjection,
                 SpriteLayer& layer);
    // Letters of the last collection drawn as missing-glyph boxes.
    int MissingGlyphs() const { return missingGlyphs; }

private:
    void AddLabel(const WorldTextLabel& label);

    GlyphAtlas& atlas;
    SpriteLayer* layer = nullptr;
    const Camera* camera = nullptr;
    Vector3 cameraPosition;
    Vector3 cameraRight;
    Vector3 cameraUp;
    float pixelsPerUnitAtOne = 1.0f;
    int missingGlyphs = 0;  // screen pixels per world unit at a distance of one
    TextLayout text;
};

}  // namespace bt
