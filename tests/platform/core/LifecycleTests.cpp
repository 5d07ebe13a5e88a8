/*
 * Checks when components receive their lifecycle hooks, by having them write each hook into a
 * journal that the tests compare line by line. Creation and enabling happen inside the call that
 * adds or activates a component, while first-frame, physics, frame and after-frame hooks come from
 * running frames. Destruction is checked in its deferred, timed and immediate forms, along with
 * handles that must read absent afterwards. The journal is a global pointer, so it has to be set
 * before components are made and cleared before the list behind it dies.
 */
#include <string>
#include <vector>

#include "platform/core/ComponentClass.h"
#include "platform/core/GameObject.h"
#include "tests/fixtures/TestWorld.h"

namespace {

std::vector<std::string>* journal = nullptr;

// Writes every hook it receives as "name:Hook".
class Recorder : public bt::Component {
public:
    explicit Recorder(std::string label = "r", bool addSiblingOnCreate = false)
        : label(std::move(label)), addSiblingOnCreate(addSiblingOnCreate) {}
    std::string label;
    bool addSiblingOnCreate;

protected:
    void Note(const char* hook) {
        // The null check lets hooks run while no test is collecting, such as during the fixture's
        // teardown.
        if (journal) journal->push_back(label + ":" + hook);
    }
    void OnCreated() override {
        Note("Created");
        // The sibling takes the default false for addSiblingOnCreate, so it adds none of its own
        // and the chain ends after one.
        if (addSiblingOnCreate) GetGameObject().AddComponent<Recorder>(label + "+");
    }
    void OnEnabled() override { Note("Enabled"); }
    void OnFirstFrame() override { Note("FirstFrame"); }
    void OnFrame() override { Note("Frame"); }
    void OnPhysicsStep() override { Note("Physics"); }
    void OnAfterFrame() override { Note("AfterFrame"); }
    void OnDisabled() override { Note("Disabled"); }
    void OnDestroying() override { Note("Destroying"); }
};

class LifecycleTest : public TestWorld {
protected:
    void SetUp() override { journal = &lines; }
    // The list belongs to this derived fixture and dies before TestWorld's own members, so hooks
    // run by their destruction must find null, not a dead vector.
    void TearDown() override { journal = nullptr; }
    Recorder& Add(bt::GameObject& o, std::string label) { return o.AddComponent<Recorder>(std::move(label)); }
    std::vector<std::string> lines;
};

using Lines = std::vector<std::string>;

TEST_F(LifecycleTest, HooksRunInFrameOrderAndComponentsInCreationOrder) {
    bt::GameObject& a = world.CreateObject("A");
    Add(a, "a");
    Add(world.CreateObject("B"), "b");
    // No frame has run yet: both hooks come from inside AddComponent, and "a" has both before "b"
    // exists.
    EXPECT_EQ(lines, (Lines{"a:Created", "a:Enabled", "b:Created", "b:Enabled"}));
    lines.clear();

    RunFrames(2, 0.02f);  // one physics step per frame at this frame time
    // The first-frame hooks run once, ahead of even the first physics step; the second frame goes
    // straight to physics.
    EXPECT_EQ(lines, (Lines{"a:FirstFrame", "b:FirstFrame", "a:Physics", "b:Physics", "a:Frame", "b:Frame",
                            "a:AfterFrame", "b:AfterFrame", "a:Physics", "b:Physics", "a:Frame", "b:Frame",
                            "a:AfterFrame", "b:AfterFrame"}));
}

// Frame hooks only: what it inherits it still receives, though its own class overrides nothing.
class FrameOnlyRecorder : public bt::Component {
protected:
    void OnFrame() override {
        if (journal) journal->push_back("frame");
    }
};
class InheritedFrameRecorder : public FrameOnlyRecorder {};

TEST_F(LifecycleTest, AClassIsSkippedOnlyForTheHooksItLeavesToTheBase) {
    bt::GameObject& object = world.CreateObject("Quiet");
    auto& own = object.AddComponent<FrameOnlyRecorder>();
    auto& inherited = object.AddComponent<InheritedFrameRecorder>();
    RunFrames(3, 0.02f);
    // Two components over three frames make 6 lines, so the one that only inherits OnFrame is
    // called as often as the other.
    EXPECT_EQ(lines, (Lines(6, "frame")));
    for (const bt::Component* c : {static_cast<bt::Component*>(&own), static_cast<bt::Component*>(&inherited)}) {
        // Holds for the inheriting class as well: what counts is whether some class below
        // bt::Component overrides the hook, not whether the most derived one does.
        EXPECT_TRUE(c->Class().Uses(bt::ComponentHook::Frame));
        EXPECT_FALSE(c->Class().Uses(bt::ComponentHook::AfterFrame));
        EXPECT_FALSE(c->Class().Uses(bt::ComponentHook::PhysicsStep));
    }
}

TEST_F(LifecycleTest, InactiveObjectDefersCreationUntilActivated) {
    bt::GameObject& o = world.CreateObject("O");
    o.SetActive(false);
    // Added to an inactive object, so even the creation hook waits; running a frame does not bring
    // it on.
    Recorder& r = Add(o, "r");
    RunFrames(1);
    EXPECT_TRUE(lines.empty());

    o.SetActive(true);
    EXPECT_EQ(lines, (Lines{"r:Created", "r:Enabled"}));
    // This writes r:Disabled. Disabling the component next writes nothing, as it is already out of
    // action, and Created never comes a second time.
    o.SetActive(false);
    r.SetEnabled(false);
    o.SetActive(true);  // disabled component: no enable hook, and no first frame later
    RunFrames(1);
    EXPECT_EQ(lines, (Lines{"r:Created", "r:Enabled", "r:Disabled"}));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesTheWholeSubtree) {
    bt::GameObject& parent = world.CreateObject("P");
    bt::GameObject& child = world.CreateObject("C", &parent.GetTransform());
    Add(parent, "p");
    Add(child, "c");
    lines.clear();

    parent.SetActive(false);
    EXPECT_FALSE(child.ActiveInHierarchy());
    // The child's own switch is untouched; it is inactive only through its parent, whose hook
    // comes first.
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_EQ(lines, (Lines{"p:Disabled", "c:Disabled"}));
    RunFrames(1);
    // Still the two Disabled lines: a frame over an inactive subtree adds none.
    EXPECT_EQ(lines.size(), 2u);
}

TEST_F(LifecycleTest, ComponentAddedByACreationHookRunsItsHooksAtOnceAndStartsWithTheOthers) {
    bt::GameObject& o = world.CreateObject("O");
    o.AddComponent<Recorder>("s", true);
    // s adds s+ from inside its creation hook, so s+ is created and enabled in full before s gets
    // its own enable hook. That makes the enable order s+, s while the creation order is s, s+.
    EXPECT_EQ(lines, (Lines{"s:Created", "s+:Created", "s+:Enabled", "s:Enabled"}));
    lines.clear();
    // A frame of 0.01 s is too short for a physics step here, so no Physics lines are expected.
    RunFrames(1, 0.01f);
    EXPECT_EQ(lines, (Lines{"s+:FirstFrame", "s:FirstFrame", "s:Frame", "s+:Frame", "s:AfterFrame", "s+:AfterFrame"}))
        << "first frames in enable order, frame hooks in creation order";
}

TEST_F(LifecycleTest, DestructionIsDeferredToTheEndOfTheFrameAndHandlesThenReadAbsent) {
    bt::GameObject& parent = world.CreateObject("P");
    bt::GameObject& child = world.CreateObject("C", &parent.GetTransform());
    Recorder& c = Add(child, "c");
    bt::Handle<bt::GameObject> parentHandle = &parent;
    bt::Handle<Recorder> childRecorder = &c;
    RunFrames(1);
    lines.clear();

    world.Destroy(parent);
    EXPECT_TRUE(parentHandle) << "still there until the frame ends";
    // Destroying the parent marks the child's component at once, though its hooks wait for the end
    // of the frame.
    EXPECT_TRUE(c.IsDestroying());
    RunFrames(1);
    EXPECT_FALSE(parentHandle);
    EXPECT_FALSE(childRecorder);
    EXPECT_EQ(world.ObjectCount(), 0);
    EXPECT_EQ(lines, (Lines{"c:Disabled", "c:Destroying"})) << "no frame hooks once destruction is asked";

    // A new object may take the freed slot; the old handle must not see it.
    world.CreateObject("New");
    EXPECT_FALSE(parentHandle);
}

TEST_F(LifecycleTest, ImmediateAndTimedDestruction) {
    bt::GameObject& now = world.CreateObject("Now");
    Recorder& doomed = Add(now, "n");
    bt::Handle<Recorder> handle = &doomed;
    world.DestroyImmediate(doomed);
    // No frame runs in between: the handle and the lookup both read absent as soon as the call
    // returns.
    EXPECT_FALSE(handle);
    EXPECT_EQ(now.GetComponent<Recorder>(), nullptr);

    bt::Handle<bt::GameObject> later = &world.CreateObject("Later");
    world.Destroy(*later, 0.5f);
    // 29 frames of 1/60 s come to about 0.483 s, short of the 0.5 s delay; two more make about
    // 0.517 s. The test does not look at frame 30, which lands on 0.5 itself, where rounding could
    // decide either way.
    RunFrames(29, 1.0f / 60.0f);
    EXPECT_TRUE(later);
    RunFrames(2, 1.0f / 60.0f);
    EXPECT_FALSE(later);
}

TEST_F(LifecycleTest, ClearLevelKeepsSurvivors) {
    bt::Handle<bt::GameObject> level = &world.CreateObject("Level");
    bt::GameObject& keeper = world.CreateObject("Keeper");
    keeper.SetSurvivesLevelChange(true);
    world.ClearLevel();
    // Empty without a frame having run, so clearing a level does not wait for the frame's end.
    EXPECT_FALSE(level);
    EXPECT_EQ(world.Find("Keeper"), &keeper);
}

TEST(WorldTeardownTest, EndingAWorldRunsDestructionHooksAndLeavesNothing) {
    std::vector<std::string> lines;
    journal = &lines;
    {
        // Lives in its own block so that its destructor runs while the journal is still set; that
        // is what writes the last two lines. It uses plain TEST because the fixture would bring a
        // world of its own.
        bt::World world;
        world.CreateObject("A").AddComponent<Recorder>("a");
    }
    journal = nullptr;
    EXPECT_EQ(lines, (Lines{"a:Created", "a:Enabled", "a:Disabled", "a:Destroying"}));
    EXPECT_EQ(bt::World::Current(), nullptr);
}

}  // namespace
