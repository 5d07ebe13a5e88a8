#pragma once
// The screen canvases as sprites: each frame it walks the enabled root canvases from the lowest
// sorting order to the highest and, in each, its elements in drawing order (a parent before its
// children, earlier siblings first), turning images and text labels into quads in screen pixels.
// Canvas groups multiply the alpha of everything below them and rectangle masks clip it. The label of
// a focused input field shows the input method's composition after the text, and a blinking caret.
// Its lists keep their capacity, so steady frames allocate nothing.
#include <string>
#include <vector>

#include "platform/math/Rect.h"
#include "platform/render/SpriteFrame.h"
#include "platform/text/TextLayout.h"

namespace bt {

class CanvasSystem;
class GameObject;
class GlyphAtlas;
class Image;
class InputField;
class ParticleEffect;
class RectLayout;
class TextLabel;
class Transform;
class World;

class CanvasCollector {
public:
    // `canvases` is the world's canvas system; without one (a world without an engine) nothing is drawn.
    CanvasCollector(GlyphAtlas& atlas, const CanvasSystem* canvases) : atlas(atlas), canvases(canvases) {}

    // Rebuilds `layer` (its transform maps screen pixels) from the world's canvases as they stand.
    void Collect(World& world, SpriteLayer& layer);
    // Letters of the last collection drawn as missing-glyph boxes.
    int MissingGlyphs() const { return missingGlyphs; }

private:
    struct Scope {
        float alpha = 1.0f;
        bool clipped = false;
        Rect clip;
        const InputField* editing = nullptr;  // focused, at or above
    };

    // A layer's walk starts with what its ancestors make of it.
    Scope ScopeAbove(Transform& layerRoot);
    // Applies the node's groups, field and mask; false when nothing below it can show.
    bool Enter(GameObject& object, const RectLayout* layout, Scope& scope);
    // Nested layers are left to their own walk.
    void Walk(Transform& node, Scope scope, bool layerRoot);
    void AddImage(const Image& image, const RectLayout& layout, const Scope& scope);
    void AddText(const TextLabel& label, const RectLayout& layout, const Scope& scope);
    // Each particle as a card across its own x and y axes, seen from the front: spinning ones flip.
    void AddParticles(const ParticleEffect& effect, const Scope& scope);
    // The text a label shows: its own, or with composition and caret while its field is edited.
    const std::string& ShownText(const TextLabel& label, const Scope& scope);

    GlyphAtlas& atlas;
    const CanvasSystem* canvases;
    SpriteLayer* layer = nullptr;
    float pixelsPerUnit = 1.0f;  // of the canvas being walked
    std::vector<Transform*> ancestors;  // kept, so steady frames allocate nothing
    bool caretOn = false;
    int missingGlyphs = 0;
    TextLayout text;
    std::string editedText;
};

}  // namespace bt
