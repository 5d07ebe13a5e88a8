#pragma once
// Screen and canvas helpers: screen points to anchored positions on a canvas, a stand-alone canvas,
// and a few small maths and file helpers. Cached values live as long as the world.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace bt {
class Camera;
class Canvas;
}

class BrenikToolkit {
public:
    BrenikToolkit() = delete;

    // Relative to the canvas centre; without canvasSize the toolkit's own CanvasSize is used. The
    // depth of screenPos is ignored.
    static bt::Vector2 ScreenToAnchorPos(bt::Vector3 screenPos, std::optional<bt::Vector2> canvasSize = {});
    // "StandardCanvas": over the whole screen, scaled from 750 x 1334. Every screen canvas takes
    // pointer events through the event system, so it needs nothing more for its controls.
    static bt::Canvas* CreateSimpleStandardCanvas();

    // The system language by English name, read once.
    static const std::string& Language();
    // Screen height over width, measured once.
    static float Ratio();
    // The first screen canvas's size, measured once one is there.
    static bt::Vector2 CanvasSize();
    // Through camera, the main camera when none is given; zero, after logging, without either.
    static bt::Vector2 WorldToAnchorPos(bt::Vector3 worldPos, const bt::Camera* camera = nullptr,
                                        std::optional<bt::Vector2> canvasSize = {});
    // The world point under the pointer, offsetZ in front of the camera (the main one when none is
    // given); zero, after logging, without a camera.
    static bt::Vector3 GetMouseWorldPoint(float offsetZ, const bt::Camera* camera = nullptr);
    static bt::Vector3 GetBezierPos(float t, bt::Vector3 start, bt::Vector3 center, bt::Vector3 end);
    // Level numbers count from 1; past the last level play loops from loopStartIndex on.
    static int GetCurrentLevelIndex(int levelNumber, int levelLength, int loopStartIndex);
    // Degrees in (-180, 180] for values in (-180, 540].
    static float FormatAngle(float value);
    // Files first, then each subdirectory in turn. A directory that cannot be read is logged and
    // adds nothing.
    static void GetAllFilePath(std::string_view directoryPath, std::vector<std::string>& paths);
    // No store to ask on our targets.
    static void RequestInAppRate() {}
    // Intervals as (from, to). A zero-width origin interval maps everything onto the target's start.
    static float GetFloatMapping(bt::Vector2 originInterval, bt::Vector2 targetInterval, float originValue);
};
