/*
 * Checks how key events reach components. A scripted input source plays presses and releases in
 * chosen frames, and listeners write what they hear into one shared list, whose order is then
 * compared. The script is registered in SetUp, and keys have to be queued with At before the
 * RunFrames call that plays their frame. One event reaches the listeners in creation order before
 * the next event starts, and handlers may add or destroy components during that walk.
 */
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/input/IInputSource.h"
#include "platform/input/Input.h"
#include "tests/fixtures/TestWorld.h"

namespace {

using Lines = std::vector<std::string>;

// Presses and releases keys in the frames it is told, in the order given.
class KeyScript final : public bt::IInputSource {
public:
    // Events of one frame stay in call order, so a press and a release of the same key within one
    // frame are both played.
    void At(int frame, bt::Key key, bool down) { frames[frame].push_back({key, down}); }
    void Poll(int frame, bt::Input& input) override {
        // operator[] makes an empty list for a frame without a script, so such a frame feeds
        // nothing.
        for (const bt::KeyEvent& event : frames[frame]) {
            if (event.down)
                input.KeyPress(event.key);
            else
                input.KeyRelease(event.key);
        }
    }

private:
    std::map<int, std::vector<bt::KeyEvent>> frames;
};

// Writes "label:key down|up" for each event it hears; `react` runs after, for handlers that
// change the scene.
class KeyListener : public bt::Component {
public:
    KeyListener(Lines& lines, std::string label) : lines(lines), label(std::move(label)) {}
    std::function<void(KeyListener&, const bt::KeyEvent&)> react;

protected:
    void OnFirstFrame() override { lines.push_back(label + ":FirstFrame"); }
    void OnKey(const bt::KeyEvent& event) override {
        // Written before react runs, because react may destroy this very component, as d's handler
        // does below.
        lines.push_back(label + ":" + std::string(bt::KeyName(event.key)) + (event.down ? " down" : " up"));
        if (react) react(*this, event);
    }

private:
    Lines& lines;
    std::string label;
};

class KeyEventTest : public TestWorld {
protected:
    void SetUp() override { engine.AddInputSource(keys); }
    KeyListener& Listen(const char* objectName, const char* label) {
        return world.CreateObject(objectName).AddComponent<KeyListener>(lines, label);
    }

    KeyScript keys;
    Lines lines;
};

TEST_F(KeyEventTest, EveryEventOfAFrameReachesEachListeningComponentInCreationOrder) {
    Listen("A", "a");
    // Switched off after being added but before a frame runs, so neither this one nor the disabled
    // one even gets its first-frame hook.
    Listen("Off", "off").GetGameObject().SetActive(false);
    Listen("Disabled", "disabled").SetEnabled(false);
    Listen("B", "b");
    keys.At(1, bt::Key::Alpha1, true);
    keys.At(1, bt::Key::Alpha2, true);
    keys.At(1, bt::Key::Alpha1, false);

    RunFrames(1);
    EXPECT_EQ(lines, (Lines{"a:FirstFrame", "b:FirstFrame", "a:1 down", "b:1 down", "a:2 down", "b:2 down",
                            "a:1 up", "b:1 up"}))
        << "components made before the frame hear its keys, after their first-frame hook";
    lines.clear();
    RunFrames(1);
    EXPECT_TRUE(lines.empty()) << "a frame without key events delivers nothing";
}

TEST_F(KeyEventTest, HandlersThatAddOrDestroyComponentsLeaveTheWalkSound) {
    KeyListener& a = Listen("A", "a");
    KeyListener& b = Listen("B", "b");
    KeyListener& c = Listen("C", "c");
    KeyListener& d = Listen("D", "d");
    bt::GameObject& objectB = b.GetGameObject();
    // On Alpha1, "a" removes B at once and marks c, so of the older listeners only d still hears
    // that event. "new" misses both keys of frame 1, as its first-frame hook has not run, and
    // first hears Alpha3 in frame 2.
    a.react = [&](KeyListener& self, const bt::KeyEvent& event) {
        // Keeps the scene changes to one go: "a" also hears Alpha2 and Alpha3, when objectB is
        // already destroyed.
        if (event.key != bt::Key::Alpha1) return;
        self.GetGameObject().AddComponent<KeyListener>(lines, "new");
        world.DestroyImmediate(objectB);
        world.Destroy(c);
    };
    // d hears Alpha1, removes itself and is gone before Alpha2 of the same frame is delivered.
    d.react = [&](KeyListener& self, const bt::KeyEvent&) { world.DestroyImmediate(self); };
    keys.At(1, bt::Key::Alpha1, true);
    keys.At(1, bt::Key::Alpha2, true);
    keys.At(2, bt::Key::Alpha3, true);

    RunFrames(2);
    EXPECT_EQ(lines, (Lines{"a:FirstFrame", "b:FirstFrame", "c:FirstFrame", "d:FirstFrame", "a:1 down",
                            "d:1 down", "a:2 down", "new:FirstFrame", "a:3 down", "new:3 down"}))
        << "one destroyed at once hears nothing more, one waiting for the end of the frame neither, and "
           "one added by a handler hears from its first frame on";
}

}  // namespace
