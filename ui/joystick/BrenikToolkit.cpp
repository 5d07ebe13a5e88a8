/*
 * Converts between screen, world and canvas positions and holds small level, angle, file and
 * interval helpers. World points and the pointer go through a camera; ScreenToAnchorPos turns
 * screen points into canvas positions, and WorldToAnchorPos ends in it too. Language, ratio and
 * canvas size are read on demand and kept in one state per world; a canvas size that could not be
 * measured is tried again on the next call.
 */
#include "ui/joystick/BrenikToolkit.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "framework/Extend.h"
#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Statics.h"
#include "platform/core/World.h"
#include "platform/math/Math.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/locale/SystemLanguage.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/RectLayout.h"

namespace {

// The two flags mark values not read yet. canvasSize has no flag: a width below 10 counts as not
// measured.
struct ToolkitState {
    std::string language;
    bool firstGetLanguage = true;
    float ratio = 0.0f;
    bool firstGetRatio = true;
    bt::Vector2 canvasSize;
};

// Cached sizes belong to the world they were measured in.
bt::WorldScoped<ToolkitState> toolkit;

const bt::Camera* CameraOrMain(const bt::Camera* camera, const char* caller) {
    if (!camera) camera = bt::Camera::Main();
    if (!camera) Extend::Error(std::string("BrenikToolkit.") + caller + ": no camera given and no main camera");
    return camera;
}

bt::Canvas* FirstScreenCanvas() {
    bt::World* world = bt::World::Current();
    const bt::CanvasSystem* system = world ? world->GetSystem<bt::CanvasSystem>() : nullptr;
    return system ? system->FirstScreenCanvas() : nullptr;
}

}  // namespace

// Moves the origin to the screen centre, turns the distance into a share of the screen and scales
// it by the canvas. On a 1000 x 2000 screen with a 750 x 1500 canvas, (750, 1000) gives (250 /
// 1000 * 750, 0) = (187.5, 0).
bt::Vector2 BrenikToolkit::ScreenToAnchorPos(bt::Vector3 screenPos, std::optional<bt::Vector2> canvasSize) {
    bt::World* world = bt::World::Current();
    if (!world) {
        Extend::Error("BrenikToolkit.ScreenToAnchorPos: no world, so no screen to measure");
        return bt::Vector2::Zero();
    }
    const float w = static_cast<float>(world->GetScreen().Width());
    const float h = static_cast<float>(world->GetScreen().Height());
    const bt::Vector2 size = canvasSize ? *canvasSize : CanvasSize();
    return {(screenPos.x - w * 0.5f) / w * size.x, (screenPos.y - h * 0.5f) / h * size.y};
}

bt::Canvas* BrenikToolkit::CreateSimpleStandardCanvas() {
    bt::World* world = bt::World::Current();
    if (!world) {
        Extend::Error("BrenikToolkit.CreateSimpleStandardCanvas: no world to build the canvas in");
        return nullptr;
    }
    bt::GameObject& object = world->CreateObject("StandardCanvas");
    object.AddComponent<bt::RectLayout>();
    auto& scaler = object.AddComponent<bt::CanvasScaler>();
    scaler.referenceResolution = {750.0f, 1334.0f};
    return &object.AddComponent<bt::Canvas>();
}

const std::string& BrenikToolkit::Language() {
    ToolkitState& state = toolkit.Get();
    if (state.firstGetLanguage) {
        state.firstGetLanguage = false;
        state.language = bt::SystemLanguage();
    }
    return state.language;
}

float BrenikToolkit::Ratio() {
    ToolkitState& state = toolkit.Get();
    if (state.firstGetRatio) {
        bt::World* world = bt::World::Current();
        // Returns before the flag is cleared, so a call without a world does not fix the ratio at
        // 0.
        if (!world) return 0.0f;
        state.firstGetRatio = false;
        const bt::Screen& screen = world->GetScreen();
        state.ratio = static_cast<float>(screen.Height()) / static_cast<float>(screen.Width());
    }
    return state.ratio;
}

bt::Vector2 BrenikToolkit::CanvasSize() {
    ToolkitState& state = toolkit.Get();
    // A layout narrower than 10 is stored but measured again next time, so a canvas not laid out
    // yet does not fix a useless size.
    if (state.canvasSize.x < 10.0f)
        if (bt::Canvas* canvas = FirstScreenCanvas())
            if (const auto* layout = canvas->GetGameObject().GetComponent<bt::RectLayout>())
                state.canvasSize = layout->Size();
    return state.canvasSize;
}

bt::Vector2 BrenikToolkit::WorldToAnchorPos(bt::Vector3 worldPos, const bt::Camera* camera,
                                            std::optional<bt::Vector2> canvasSize) {
    camera = CameraOrMain(camera, "WorldToAnchorPos");
    return camera ? ScreenToAnchorPos(camera->WorldToScreenPoint(worldPos), canvasSize) : bt::Vector2::Zero();
}

bt::Vector3 BrenikToolkit::GetMouseWorldPoint(float offsetZ, const bt::Camera* camera) {
    camera = CameraOrMain(camera, "GetMouseWorldPoint");
    if (!camera) return bt::Vector3::Zero();
    const bt::Vector2 pointer = camera->GetGameObject().GetWorld().GetInput().PointerPosition();
    return camera->ScreenToWorldPoint({pointer.x, pointer.y, offsetZ});
}

bt::Vector3 BrenikToolkit::GetBezierPos(float t, bt::Vector3 start, bt::Vector3 center, bt::Vector3 end) {
    const float u = 1.0f - t;
    // The weights add up to 1: t = 0.5 takes a quarter of start, half of center and a quarter of
    // end. t is not clamped, so values outside 0 to 1 run past the ends.
    return start * (u * u) + center * (2.0f * t * u) + end * (t * t);
}

int BrenikToolkit::GetCurrentLevelIndex(int levelNumber, int levelLength, int loopStartIndex) {
    if (levelLength <= 0) {
        Extend::Error("BrenikToolkit.GetCurrentLevelIndex: no levels (levelLength " + std::to_string(levelLength) +
                      ")");
        return 0;
    }
    if (levelNumber <= levelLength) return (levelNumber - 1) % levelLength;
    const int loopLength = levelLength - loopStartIndex;
    if (loopLength <= 0) {
        // Nothing to loop over: stay on the last level rather than divide by zero.
        Extend::Error("BrenikToolkit.GetCurrentLevelIndex: loop start " + std::to_string(loopStartIndex) +
                      " is not below the level count " + std::to_string(levelLength));
        return levelLength - 1;
    }
    // With 10 levels and loopStartIndex 3 the loop is 7 long: level 11 gives 3 + 0 = 3, level 17
    // gives 3 + 6 = 9, and level 18 is back at 3.
    return loopStartIndex + (levelNumber - levelLength - 1) % loopLength;
}

float BrenikToolkit::FormatAngle(float value) {
    // One turn at most is taken off: 270 becomes -90, while 180 stays as it is.
    return value > 180.0f ? value - 360.0f : value;
}

void BrenikToolkit::GetAllFilePath(std::string_view directoryPath, std::vector<std::string>& paths) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::directory_iterator entries(fs::path(directoryPath), ec);
    if (ec) {
        Extend::Error("BrenikToolkit.GetAllFilePath: cannot list \"" + std::string(directoryPath) +
                      "\": " + ec.message());
        return;
    }
    // Held back until the listing ends, so this directory's files come before those of its
    // subdirectories.
    std::vector<fs::path> directories;
    for (; entries != fs::directory_iterator(); entries.increment(ec)) {
        if (ec) break;
        if (entries->is_directory(ec))
            directories.push_back(entries->path());
        else if (entries->is_regular_file(ec))
            paths.push_back(fs::absolute(entries->path(), ec).string());
    }
    // Each increment overwrites ec, so here it tells whether the listing itself broke off. The
    // paths found before that are kept.
    if (ec)
        Extend::Error("BrenikToolkit.GetAllFilePath: listing \"" + std::string(directoryPath) +
                      "\" stopped: " + ec.message());
    for (const fs::path& directory : directories) GetAllFilePath(directory.string(), paths);
}

float BrenikToolkit::GetFloatMapping(bt::Vector2 originInterval, bt::Vector2 targetInterval, float originValue) {
    const float ox = originInterval.x;
    const float oy = originInterval.y;
    if (ox == oy) return targetInterval.x;
    // The bounds are sorted because the origin interval may run backwards. From (10, 0) to (100,
    // 200), 4 gives 100 + 100 / -10 * (4 - 10) = 160, and 12 is clamped to 10 and gives 100.
    const float clamped = bt::Math::Clamp(originValue, std::min(ox, oy), std::max(ox, oy));
    return targetInterval.x + (targetInterval.y - targetInterval.x) / (oy - ox) * (clamped - ox);
}
