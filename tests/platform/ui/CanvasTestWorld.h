/*
 * Gives UI tests a world they drive by hand through real frames. Pointer and key helpers queue a
 * step in the input script and then run a frame, so the engine polls the step like input from a
 * device and the canvas and event system react before the helper returns. Elements are given as
 * rectangles in screen pixels, whatever their parent. A fixture with a SetUp of its own must call
 * this one first, because the canvas and event system pointers are null until then.
 */
#pragma once
// A test world with a screen canvas of 800 x 600 pixels (no scaler, so canvas units are pixels), an
// event system, and a scripted pointer and keyboard.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/input/IInputSource.h"
#include "platform/input/Input.h"
#include "platform/math/Rect.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectLayout.h"
#include "tests/fixtures/TestWorld.h"

class InputScript final : public bt::IInputSource {
public:
    void Poll(int /*frame*/, bt::Input& input) override {
        // Takes the queue out before running it, so a step that calls Next adds to the following
        // poll and not to the vector being walked. The clear makes the queue certainly empty,
        // which a move alone does not promise.
        auto steps = std::move(pending);
        pending.clear();
        for (auto& step : steps) step(input);
    }
    void Next(std::function<void(bt::Input&)> step) { pending.push_back(std::move(step)); }

private:
    std::vector<std::function<void(bt::Input&)>> pending;
};

class CanvasTestWorld : public TestWorld {
protected:
    void SetUp() override {
        world.GetScreen().SetSize(800, 600);
        engine.AddInputSource(script);
        canvas = &MakeCanvas("[UI]");
        events = &world.CreateObject("EventSystem").AddComponent<bt::EventSystem>();
    }

    bt::GameObject& MakeCanvas(std::string name, int sortingOrder = 0) {
        bt::GameObject& object = world.CreateObject(std::move(name));
        object.AddComponent<bt::Canvas>().sortingOrder = sortingOrder;
        return object;
    }

    // An element covering `screen` (pixels), centred on its pivot, below `parent`.
    bt::GameObject& MakeElement(std::string name, bt::GameObject& parent, bt::Rect screen) {
        bt::GameObject& object = world.CreateObject(std::move(name), &parent.GetTransform());
        auto& layout = object.AddComponent<bt::RectLayout>();
        // Works as the full size because the anchors of a new RectLayout lie together, so the
        // parent's size adds nothing.
        layout.sizeDelta = screen.Size();
        // A world position, set after parenting, so nested elements take pixels too:
        // MinMaxRect(100, 100, 300, 200) puts the pivot at (200, 150).
        object.GetTransform().SetPosition({screen.Center().x, screen.Center().y, 0});
        return object;
    }

    template <typename T>
    T& MakeControl(std::string name, bt::GameObject& parent, bt::Rect screen) {
        return MakeElement(std::move(name), parent, screen).AddComponent<T>();
    }

    void Press(bt::Vector2 at) {
        script.Next([at](bt::Input& input) { input.PointerPress(at); });
        RunFrames(1);
    }
    void Release(bt::Vector2 at) {
        script.Next([at](bt::Input& input) {
            // The move comes first so that the release happens at `at`, even when the press was
            // elsewhere.
            input.PointerMove(at);
            input.PointerRelease();
        });
        RunFrames(1);
    }
    void Tap(bt::Vector2 at) {
        Press(at);
        Release(at);
    }
    void MovePointer(bt::Vector2 at) {
        script.Next([at](bt::Input& input) { input.PointerMove(at); });
        RunFrames(1);
    }
    void Type(std::string text) {
        script.Next([text](bt::Input& input) { input.TypeText(text); });
        RunFrames(1);
    }
    void PressKey(bt::Key key) {
        script.Next([key](bt::Input& input) { input.KeyPress(key); });
        RunFrames(1);
        // The release gets a frame of its own, so one key press takes two frames.
        script.Next([key](bt::Input& input) { input.KeyRelease(key); });
        RunFrames(1);
    }

    InputScript script;
    bt::GameObject* canvas = nullptr;
    bt::EventSystem* events = nullptr;
};
