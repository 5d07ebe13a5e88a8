/*
 * Turns labels into glyph quads in world space, which the layer's transform takes to clip space.
 * Collect works out the camera's position, axes and pixel scale once; AddLabel relies on them to
 * pick a raster size, lay out the text and add its sprites. One TextLayout serves every label, so
 * a label's quads go into the layer before the next is built.
 */
#include "platform/render/WorldTextCollector.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/math/Math.h"
#include "platform/render/TextSprites.h"
#include "platform/text/FontStack.h"
#include "platform/text/GlyphAtlas.h"
#include "platform/text/WorldTextLabel.h"

namespace bt {

namespace {

// Raster heights of a line, in pixels: multiples of the step between the bounds.
constexpr float RasterStep = 8.0f;
constexpr float SmallestRaster = 16.0f;
constexpr float LargestRaster = 160.0f;

}  // namespace

void WorldTextCollector::Collect(World& world, std::span<const WorldTextLabel* const> labels,
                                 const Matrix4x4& viewProjection, SpriteLayer& out) {
    layer = &out;
    out.Clear();
    missingGlyphs = 0;
    out.transform = viewProjection;
    camera = Camera::Main();
    // The layer is already cleared, so without a camera it stays empty instead of keeping the last
    // frame's labels.
    if (!camera || !camera->Enabled()) return;
    const CameraPose pose = camera->ViewPose();
    cameraPosition = pose.position;
    cameraRight = pose.rotation * Vector3::Right();
    cameraUp = pose.rotation * Vector3::Up();
    const float halfHeight = camera->orthographic
                                 ? camera->orthographicSize
                                 : std::tan(camera->fieldOfView * 0.5f * Math::Deg2Rad);
    // Half the screen's height over half the view's: 1080 pixels and an orthographic size of 5
    // give 108 pixels per unit. The floor avoids dividing by zero.
    pixelsPerUnitAtOne = world.GetScreen().Height() * 0.5f / std::max(halfHeight, 1e-4f);
    for (const WorldTextLabel* label : labels) AddLabel(*label);
}

void WorldTextCollector::AddLabel(const WorldTextLabel& label) {
    if (label.text.empty() || label.color.a <= 0.0f || label.fontSize <= 0.0f) return;
    const Transform& transform = label.GetTransform();
    const Vector3 centre = transform.Position();
    // Orthographic views do not shrink with distance, so 1 leaves the scale as it is.
    const float distance = camera->orthographic ? 1.0f : std::max((centre - cameraPosition).Magnitude(), 0.01f);
    const float onScreen = label.fontSize * pixelsPerUnitAtOne / distance;
    // At 108 pixels per unit a font size of 0.5 covers 54 pixels; 54 / 8 = 6.75 rounds to 7,
    // giving a raster of 56. A label of 5 pixels rounds to 8 and is raised to 16.
    const float raster = std::clamp(std::round(onScreen / RasterStep) * RasterStep, SmallestRaster, LargestRaster);

    TextStyle style;
    style.color = label.color;
    style.fontSize = label.fontSize;
    style.alignment = TextAlignment::MiddleCenter;
    style.wrap = false;
    // Only the density follows the raster, here 56 / 0.5 = 112; the label's world size stays
    // fontSize.
    style.pixelsPerUnit = raster / label.fontSize;
    text.Build(label.text, style, Vector2::Zero(), FontStack::Default(), atlas, nullptr);

    missingGlyphs += text.MissingGlyphs();
    const Vector3 right = label.faceCamera ? cameraRight : transform.Right();
    const Vector3 up = label.faceCamera ? cameraUp : transform.Up();
    // Columns 0 and 1 take the text's axes and column 3 its origin. Column 2 can stay as it is
    // because glyph corners have z = 0.
    Matrix4x4 boxToWorld = Matrix4x4::Identity();
    for (int row = 0; row < 3; ++row) {
        boxToWorld(row, 0) = right[row];
        boxToWorld(row, 1) = up[row];
        boxToWorld(row, 3) = centre[row];
    }
    AddTextSprites(text, boxToWorld, nullptr, *layer);
}

}  // namespace bt
