/*
 * Flattens the canvas hierarchy into a list of tinted, clipped quads whose order is their drawing
 * order. Collect sets the state shared by one pass (target layer, caret phase, the canvas's pixels
 * per unit) and starts one Walk per layer. Walk hands its Scope down by value, so alpha, clip and
 * focused field reach a node's descendants but not its siblings. At each node Enter first folds
 * the node into the scope, and then the Add methods emit quads with the result; they rely on the
 * layer pointer set by Collect.
 */
#include "platform/render/CanvasCollector.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/particles/ParticleEffect.h"
#include "platform/render/PictureImage.h"
#include "platform/render/TextSprites.h"
#include "platform/text/FontStack.h"
#include "platform/text/GlyphAtlas.h"
#include "platform/text/TextAnimationPlayer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/TextLabel.h"

namespace bt {

namespace {

// The upright box around the four corners. A rotated mask therefore clips to its bounding box, not
// to its slanted outline.
Rect ScreenBox(const RectLayout& layout) {
    std::array<Vector3, 4> corners;
    layout.GetWorldCorners(corners);
    float xMin = corners[0].x, xMax = corners[0].x, yMin = corners[0].y, yMax = corners[0].y;
    for (const Vector3& corner : corners) {
        xMin = std::min(xMin, corner.x);
        xMax = std::max(xMax, corner.x);
        yMin = std::min(yMin, corner.y);
        yMax = std::max(yMax, corner.y);
    }
    return Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

// The far edges are never put before the near ones, so boxes that do not meet give a size of zero
// instead of a negative one: x spans 0..10 and 20..30 give xMin 20 and xMax max(20, 10) = 20.
// Enter tests for that zero.
Rect Intersection(const Rect& a, const Rect& b) {
    const float xMin = std::max(a.XMin(), b.XMin()), yMin = std::max(a.YMin(), b.YMin());
    return Rect::MinMaxRect(xMin, yMin, std::max(xMin, std::min(a.XMax(), b.XMax())),
                            std::max(yMin, std::min(a.YMax(), b.YMax())));
}

// Blinks on real time, so a frozen game still shows where typing goes.
constexpr float CaretPeriod = 1.0f;
constexpr std::string_view CompositionColor = "<color=#8C96AB>";

Color Faded(Color color, float alpha) {
    color.a *= alpha;
    return color;
}

}  // namespace

void CanvasCollector::Collect(World& world, SpriteLayer& out) {
    layer = &out;
    out.Clear();
    missingGlyphs = 0;
    const Screen& screen = world.GetScreen();
    out.transform = Matrix4x4::Orthographic(0.0f, static_cast<float>(screen.Width()), 0.0f,
                                            static_cast<float>(screen.Height()), -1000.0f, 1000.0f);
    // The layer is already cleared and its transform set, so leaving here still hands back a
    // valid, empty layer.
    if (!canvases) return;
    // On for the first half of each period: at 12.3 s the remainder 0.3 is under 0.5 and the caret
    // shows, at 12.7 s it is hidden.
    caretOn = std::fmod(world.GetClock().UnscaledTime(), CaretPeriod) < CaretPeriod * 0.5f;
    const std::vector<Canvas*>& topmostFirst = canvases->LayersTopmostFirst();
    // Later quads cover earlier ones, so the topmost-first list is read backwards.
    for (auto it = topmostFirst.rbegin(); it != topmostFirst.rend(); ++it) {
        Canvas& canvas = **it;
        if (!canvas.IsActiveAndEnabled()) continue;
        pixelsPerUnit = canvas.LayerScaleFactor();
        Transform& root = canvas.GetTransform();
        // A root canvas starts from a fresh scope, while a nested layer must still fade and clip
        // with its ancestors. Only alpha is tested here; an empty clip from above is caught when
        // Walk enters the layer root.
        if (canvas.IsRootCanvas())
            Walk(root, Scope{}, true);
        else if (Scope above = ScopeAbove(root); above.alpha > 0.0f)
            Walk(root, above, true);
    }
}

// Gathers the parents going up, then enters them from the outermost down, so the nearest focused
// field is the one left in the scope. Enter's result is not used, as the caller looks at the alpha
// itself.
CanvasCollector::Scope CanvasCollector::ScopeAbove(Transform& layerRoot) {
    ancestors.clear();
    for (Transform* t = layerRoot.Parent(); t; t = t->Parent()) ancestors.push_back(t);
    Scope scope;
    for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it) {
        GameObject& object = (*it)->Owner();
        Enter(object, object.GetComponent<RectLayout>(), scope);
    }
    return scope;
}

// Goes through all the components before judging, changing the scope in place. Nested groups
// multiply, so two at 0.5 leave 0.25, and nested masks intersect. Without a layout a mask has no
// box and is passed over.
bool CanvasCollector::Enter(GameObject& object, const RectLayout* layout, Scope& scope) {
    for (const auto& component : object.Components()) {
        if (!component->IsActiveAndEnabled()) continue;
        if (const auto* group = ComponentAs<const CanvasGroup>(*component)) scope.alpha *= group->alpha;
        if (const auto* field = ComponentAs<const InputField>(*component); field && field->IsFocused())
            scope.editing = field;
        if (layout && ComponentAs<const RectMask>(*component)) {
            const Rect box = ScreenBox(*layout);
            scope.clip = scope.clipped ? Intersection(scope.clip, box) : box;
            scope.clipped = true;
        }
    }
    // An empty clip can end the whole branch because masks further down can only shrink it.
    return scope.alpha > 0.0f && !(scope.clipped && (scope.clip.width <= 0.0f || scope.clip.height <= 0.0f));
}

void CanvasCollector::Walk(Transform& node, Scope scope, bool layerRoot) {
    GameObject& object = node.Owner();
    if (!object.ActiveInHierarchy()) return;
    // Without the layerRoot exception a nested layer would skip itself in its own walk. A nested
    // canvas that is disabled or does not override sorting is drawn in place, as part of the layer
    // around it.
    if (!layerRoot)
        if (const Canvas* nested = object.GetComponent<Canvas>(); nested && nested->overrideSorting && nested->Enabled())
            return;
    const RectLayout* layout = object.GetComponent<RectLayout>();
    if (!Enter(object, layout, scope)) return;
    // A second pass, after Enter has seen every component: a group or mask listed after an image
    // on the same object still applies to that image.
    for (const auto& component : object.Components()) {
        if (!component->IsActiveAndEnabled()) continue;
        // Particles are placed by their effect's own matrix and need no layout; images and labels
        // take their box from it.
        if (const auto* effect = ComponentAs<const ParticleEffect>(*component))
            AddParticles(*effect, scope);
        else if (!layout)
            continue;
        else if (const auto* image = ComponentAs<const Image>(*component))
            AddImage(*image, *layout, scope);
        else if (const auto* label = ComponentAs<const TextLabel>(*component))
            AddText(*label, *layout, scope);
    }
    for (Transform* child : node.Children()) Walk(*child, scope, false);
}

void CanvasCollector::AddImage(const Image& image, const RectLayout& layout, const Scope& scope) {
    const Color color = Faded(image.color, scope.alpha);
    if (color.a <= 0.0f) return;
    std::array<Vector3, 4> world;
    layout.GetWorldCorners(world);
    const Vector3 corners[4] = {world[0], world[1], world[2], world[3]};
    // With no picture the quad is drawn from the white texture, as a flat area of the image's
    // colour.
    const PictureImage* picture = image.GetPicture() ? PictureImage::Of(*image.GetPicture()) : nullptr;
    // Picture rows run from the top.
    layer->AddQuad(corners, {0.0f, 1.0f}, {1.0f, 0.0f}, color,
                   picture ? SpriteTexture::Picture : SpriteTexture::White, picture,
                   scope.clipped ? &scope.clip : nullptr);
}

void CanvasCollector::AddText(const TextLabel& label, const RectLayout& layout, const Scope& scope) {
    const Color color = Faded(label.color, scope.alpha);
    const std::string& shown = ShownText(label, scope);
    // Tests the text as shown, not the label's own, so an empty field being edited still gets its
    // composition and caret.
    if (shown.empty() || color.a <= 0.0f) return;
    const Rect rect = layout.GetRect();
    TextStyle style;
    style.color = color;
    style.fontSize = label.fontSize;
    style.alignment = label.alignment;
    style.pixelsPerUnit = pixelsPerUnit;
    text.Build(shown, style, rect.Size(), FontStack::Default(), atlas,
               label.GetGameObject().GetComponent<TextAnimationPlayer>());
    missingGlyphs += text.MissingGlyphs();
    // Moves the text from the object's origin to the corner of its box: a box 100 wide with rect.x
    // at -50 starts 50 units to the left.
    const Matrix4x4 boxToScreen = label.GetTransform().LocalToWorld() * Matrix4x4::Translate({rect.x, rect.y, 0.0f});
    AddTextSprites(text, boxToScreen, scope.clipped ? &scope.clip : nullptr, *layer);
}

void CanvasCollector::AddParticles(const ParticleEffect& effect, const Scope& scope) {
    const Matrix4x4 toScreen = effect.SpaceToWorld();
    const Rect* clip = scope.clipped ? &scope.clip : nullptr;
    for (const Particle& particle : effect.Particles()) {
        Color color = Faded(particle.color, scope.alpha);
        if (color.a <= 0.0f) continue;
        // Seen from the front: the card across the particle's own x and y axes, foreshortened as it turns.
        const Vector3 centre = toScreen.MultiplyPoint3x4(particle.position);
        Vector3 u = toScreen.MultiplyVector(particle.rotation * Vector3{particle.size.x * 0.5f, 0, 0});
        Vector3 v = toScreen.MultiplyVector(particle.rotation * Vector3{0, particle.size.y * 0.5f, 0});
        // Dropping z leaves the card's outline as seen from the front. A card 10 wide turned 60
        // degrees about y has a half-width of 5 * cos 60 = 2.5; edge-on it shrinks to a line.
        u.z = v.z = 0.0f;
        const Vector3 corners[4] = {centre - u - v, centre - u + v, centre + u + v, centre + u - v};
        layer->AddQuad(corners, {0.0f, 0.0f}, {1.0f, 1.0f}, color, SpriteTexture::White, nullptr, clip);
    }
}

// Returns either the label's own string or the editedText buffer. The next call for an edited
// label overwrites that buffer, so the result must be used up before then. The label's text itself
// is never changed.
const std::string& CanvasCollector::ShownText(const TextLabel& label, const Scope& scope) {
    if (!scope.editing || scope.editing->textLabel.Get() != &label) return label.text;
    editedText.assign(label.text);
    if (!scope.editing->Composition().empty())
        editedText.append(CompositionColor).append(scope.editing->Composition()).append("</color>");
    // The caret is an ordinary character at the end of the string, so it goes through layout like
    // the letters.
    if (caretOn) editedText.append("|");
    return editedText;
}

}  // namespace bt
