/*
 * Checks which trigger hooks the physics steps call, on which object and how often, from the start
 * of a contact to its end. Fixtures place overlapping or separate objects, run fixed steps and
 * compare the strings gathered by log components with the expected sequence. A contact's first
 * step reports an entry, later steps a stay, and its end an exit to the sides that heard the
 * entry. Table-driven tests settle a contact, change one thing and step again, then restore the
 * shared objects or clear the level so that a case can't leak into the next.
 */
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "tests/platform/physics/PhysicsTestWorld.h"

namespace {

using Calls = std::vector<std::string>;

// A static trigger zone and a kinematic walker that can be moved in and out of it.
class TriggerTest : public PhysicsTest {
protected:
    // The member initializers below have run by now, so both objects exist and already carry their
    // logs. The zone reaches x = 2 and the walker waits at x = 20, so nothing touches until a test
    // calls Enter.
    TriggerTest() {
        Box(zone, {4, 4, 4}, true);
        Body(walker, true);
        walkerSphere = &Sphere(walker, 0.5f);
    }
    // Enter and Leave only set the position; the contact starts or ends in the physics step that
    // follows, so tests call Steps after them.
    void Enter() { walker.GetTransform().SetPosition({0, 0, 0}); }
    void Leave() { walker.GetTransform().SetPosition({20, 0, 0}); }

    // Keep this order: members are initialized as declared, and the two logs at the end are added
    // through the zone and walker references.
    bt::GameObject& zone = Place("Zone", {0, 0, 0});
    bt::GameObject& walker = Place("Walker", {20, 0, 0});
    bt::SphereCollider* walkerSphere = nullptr;
    TriggerLog& zoneLog = zone.AddComponent<TriggerLog>();
    TriggerLog& walkerLog = walker.AddComponent<TriggerLog>();
};

// Two steps apart report nothing, three inside give one entry and two stays, and of the last two
// steps the first gives the exit and the second nothing.
TEST_F(TriggerTest, EntryStaysEachStepAndExitsOnLeavingForBothObjects) {
    Steps(2);
    EXPECT_TRUE(zoneLog.calls.empty());
    Enter();
    Steps(3);
    Leave();
    Steps(2);
    EXPECT_EQ(zoneLog.calls, (Calls{"entered Walker", "staying Walker", "staying Walker", "exited Walker"}));
    EXPECT_EQ(walkerLog.calls, (Calls{"entered Zone", "staying Zone", "staying Zone", "exited Zone"}));
}

TEST_F(TriggerTest, StayingComesOncePerPhysicsStepNotPerFrame) {
    Enter();
    RunFrames(60);  // one second at 60 frames per second: fifty physics steps
    EXPECT_EQ(zoneLog.Count("entered Walker"), 1);
    // Fifty steps less the first, which reported the entry and does not report a stay as well.
    EXPECT_EQ(zoneLog.Count("staying Walker"), 49);
}

TEST_F(TriggerTest, TouchingFacesCountAsOverlapping) {
    // The zone ends at x = 2 and the sphere begins at 2.5 - 0.5 = 2, numbers a float holds
    // exactly, so the gap is zero and an overlap check that left out equality would fail here.
    walker.GetTransform().SetPosition({2.5f, 0, 0});  // the sphere's surface on the zone's face
    Steps(1);
    EXPECT_EQ(zoneLog.calls, (Calls{"entered Walker"}));
}

TEST_F(TriggerTest, ReenablingStartsANewContactAndDisabledComponentsHearNothing) {
    Enter();
    Steps(1);
    walkerSphere->SetEnabled(false);
    // No step has run since the collider was disabled: the exit is delivered during SetEnabled
    // itself.
    EXPECT_EQ(zoneLog.calls.back(), "exited Walker");
    Steps(2);
    // With its log off the zone misses the second entry, but the contact still begins. Once the
    // log is back on it therefore hears a stay, not a late entry, while the walker's log has the
    // full sequence.
    zoneLog.SetEnabled(false);
    walkerSphere->SetEnabled(true);
    Steps(1);
    zoneLog.SetEnabled(true);
    Steps(1);
    EXPECT_EQ(zoneLog.calls, (Calls{"entered Walker", "exited Walker", "staying Walker"}));
    EXPECT_EQ(walkerLog.calls, (Calls{"entered Zone", "exited Zone", "entered Zone", "staying Zone"}));
}

// Hears entries only: a contact between two of these goes on unheard.
class EntryOnlyLog : public bt::Component {
public:
    int entries = 0;

protected:
    void OnTriggerEntered(bt::Collider&) override { ++entries; }
};

TEST_F(TriggerTest, AContactNobodyHearsGoingOnIsHeardByAListenerThatComesLater) {
    // At x = 30 the pile and rock are clear of the fixture's zone, which ends at x = 2, and of the
    // walker at x = 20, so these two only meet each other.
    bt::GameObject& pile = Place("Pile", {30, 0, 0});
    Box(pile, {1, 1, 1}, true);
    auto& pileLog = pile.AddComponent<EntryOnlyLog>();
    bt::GameObject& rock = Place("Rock", {30, 0, 0});
    Body(rock, true);
    Sphere(rock, 0.5f);
    // One step for the entry and two that go on with no component on either object to hear them.
    Steps(3);
    EXPECT_EQ(pileLog.entries, 1);
    // The contact went on unheard; a component added now hears the very next step of it.
    auto& lateLog = pile.AddComponent<TriggerLog>();
    Steps(1);
    EXPECT_EQ(lateLog.calls, (Calls{"staying Rock"}));
}

// Hears a contact begin and end, never go on: a pile of these rests its contacts apart.
class EntryAndExitLog : public bt::Component {
public:
    std::vector<std::string> calls;

protected:
    void OnTriggerEntered(bt::Collider& other) override { calls.push_back("entered " + other.GetGameObject().Name()); }
    void OnTriggerExited(bt::Collider& other) override { calls.push_back("exited " + other.GetGameObject().Name()); }
};

class RestingTriggerTest : public PhysicsTest {};

// Neither side has a hook for staying, so the contacts have nobody to report to while they last.
// Each case then changes one thing and checks that exactly the affected contact ends, once, and
// that the stone's is left alone.
TEST_F(RestingTriggerTest, AContactNobodyHearsGoingOnStillEndsForTheRightPairAndOnlyThen) {
    struct Case {
        const char* name;
        std::function<void(bt::World&, bt::GameObject& pile, bt::GameObject& rock)> change;
        bool ends;
        // False when the change destroys the pile: its log goes with it, so the reference to that
        // log must not be read afterwards.
        bool pileStays;
    };
    // The pile spans x = 28 to 32 and the rock has a radius of 0.5. Moved to 31.5 the rock still
    // overlaps from x = 31, moved to 40 it is well outside.
    const Case cases[] = {
        {"nothing changes", [](bt::World&, bt::GameObject&, bt::GameObject&) {}, false, true},
        {"the rock moves within the pile",
         [](bt::World&, bt::GameObject&, bt::GameObject& rock) { rock.GetTransform().SetPosition({31.5f, 0, 0}); },
         false, true},
        {"the rock moves out",
         [](bt::World&, bt::GameObject&, bt::GameObject& rock) { rock.GetTransform().SetPosition({40, 0, 0}); },
         true, true},
        {"the pile shrinks away from the rock",
         [](bt::World&, bt::GameObject& pile, bt::GameObject&) {
             // The pile now ends at x = 30.05, short of the rock, whose sphere starts at 30.5. The
             // stone sits at the pile's centre and keeps touching, so one contact remains.
             pile.GetComponent<bt::BoxCollider>()->size = {0.1f, 0.1f, 0.1f};
         },
         true, true},
        {"the rock's collider is disabled",
         [](bt::World&, bt::GameObject&, bt::GameObject& rock) {
             rock.GetComponent<bt::Collider>()->SetEnabled(false);
         },
         true, true},
        {"the pile is destroyed at once",
         [](bt::World& w, bt::GameObject& pile, bt::GameObject&) { w.DestroyImmediate(pile); }, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bt::GameObject& pile = Place("Pile", {30, 0, 0});
        Box(pile, {4, 4, 4}, true);
        auto& pileLog = pile.AddComponent<EntryAndExitLog>();
        // Two rocks, so an end has to find the right one among the resting.
        bt::GameObject& rock = Place("Rock", {31, 0, 0});
        bt::GameObject& stone = Place("Stone", {30, 0, 0});
        for (bt::GameObject* visitor : {&rock, &stone}) {
            Body(*visitor, true);
            Sphere(*visitor, 0.5f);
        }
        auto& rockLog = rock.AddComponent<EntryAndExitLog>();
        // The first step reports the entries; the next two let the contacts go on unheard before
        // the change.
        Steps(3);
        // Pile with rock and pile with stone. The rock and the stone touch each other too, but
        // neither is a trigger, so they add no contact.
        ASSERT_EQ(System().TriggerContactCount(), 2);
        // Drops the entries, so the comparisons below see only what the change caused.
        pileLog.calls.clear();
        rockLog.calls.clear();

        c.change(world, pile, rock);
        // A second step would show an exit reported twice.
        Steps(2);
        // The rock outlives the change in each case, so its log can be read even when the pile is
        // gone, and it must still name the pile.
        EXPECT_EQ(rockLog.calls, c.ends ? Calls{"exited Pile"} : Calls{});
        if (c.pileStays) {
            EXPECT_EQ(pileLog.calls, c.ends ? Calls{"exited Rock"} : Calls{});
            EXPECT_EQ(System().TriggerContactCount(), c.ends ? 1 : 2);
            // The stone's contact rested through all of it and still ends when it goes.
            stone.GetTransform().SetPosition({50, 0, 0});
            Steps(1);
            EXPECT_EQ(pileLog.calls.back(), "exited Stone");
            EXPECT_EQ(System().TriggerContactCount(), c.ends ? 0 : 1);
        }
        // The next case places objects of the same names at the same spots, so the old ones have
        // to be gone first.
        world.ClearLevel();
        Steps(1);
    }
}

// Switches a collider off from inside a trigger hook, as a chunk does when the worker picks it up.
class SwitchOffOnEntry : public bt::Component {
public:
    // Not owned, and used without a null check, so a test must set it before the first entry
    // reaches this component.
    bt::Collider* target = nullptr;

protected:
    // Ends the contact while its entry is still being announced, so the other side may not have
    // been told yet.
    void OnTriggerEntered(bt::Collider&) override { target->SetEnabled(false); }
};

// A side that never heard the entry must not hear the exit either. When the zone switches the
// sphere off, the walker has not been told yet and its log stays empty; when the walker does it,
// the zone already knows, so both hear an entry and an exit.
TEST_F(TriggerTest, ContactEndedByAnEntryHookOnlyReachesTheSidesThatHeardOfIt) {
    // The zone registered first, so it hears of the entry first.
    struct Case {
        const char* name;
        // Chooses which object carries the switching component, and so whether the contact ends
        // before or after the second side is told.
        bool zoneEndsIt;
        Calls zoneHears;
        Calls walkerHears;
    };
    const Case cases[] = {
        {"the first side told ends it", true, {"entered Walker", "exited Walker"}, {}},
        {"the second side told ends it",
         false,
         {"entered Walker", "exited Walker"},
         {"entered Zone", "exited Zone"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& switcher = (c.zoneEndsIt ? zone : walker).AddComponent<SwitchOffOnEntry>();
        switcher.target = walkerSphere;
        zoneLog.calls.clear();
        walkerLog.calls.clear();
        Enter();
        // The sphere is off from the first step on, so the other two must add nothing.
        Steps(3);
        EXPECT_EQ(zoneLog.calls, c.zoneHears);
        EXPECT_EQ(walkerLog.calls, c.walkerHears);
        // The order matters: the switcher goes first, or it would act again in the next case, and
        // the walker is moved out before its sphere comes back on, or that would start a new
        // contact with the zone.
        world.DestroyImmediate(switcher);
        Leave();
        walkerSphere->SetEnabled(true);
        Steps(1);
    }
}

// The walker itself stays put while sizes, flags, layers or its body change, so the step can't
// rely on movement alone to recheck a contact. Disabling the body leaves two colliders without an
// active one, and such a pair does not meet.
TEST_F(TriggerTest, ASettledContactFollowsChangesThatAreNotMoves) {
    struct Case {
        const char* name;
        std::function<void()> change;
        bool stillTouching;
    };
    bt::BoxCollider* zoneBox = zone.GetComponent<bt::BoxCollider>();
    const Case cases[] = {
        {"nothing changes", [] {}, true},
        {"the zone grows",
         [&] {
             zoneBox->size = {6, 6, 6};
         },
         true},
        {"the zone shrinks away from the walker",
         [&] {
             // The zone now ends at x = 0.1, while the walker's sphere at x = 1.5 starts at x = 1.
             zoneBox->size = {0.2f, 0.2f, 0.2f};
         },
         false},
        {"the zone is no trigger any more", [&] { zoneBox->isTrigger = false; }, false},
        {"the walker's layer ignores the zone's",
         [&] {
             // The zone is on layer 0. Ignoring 0 with 9 changes nothing until the walker moves to
             // layer 9.
             bt::Physics::IgnoreLayerCollision(0, 9);
             walker.SetLayer(9);
         },
         false},
        {"the walker's body is disabled", [&] { walker.GetComponent<bt::Rigidbody>()->SetEnabled(false); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        walker.GetTransform().SetPosition({1.5f, 0, 0});
        Steps(3);
        zoneLog.calls.clear();
        c.change();
        // One step gives one call: a stay if the pair still touches, else the exit.
        Steps(1);
        EXPECT_EQ(zoneLog.calls, c.stillTouching ? Calls{"staying Walker"} : Calls{"exited Walker"});
        // The zone and walker serve all the cases, so whatever any case may have changed is put
        // back, including the layer table, which belongs to neither object.
        zoneBox->size = {4, 4, 4};
        zoneBox->isTrigger = true;
        walker.SetLayer(0);
        walker.GetComponent<bt::Rigidbody>()->SetEnabled(true);
        bt::Physics::IgnoreLayerCollision(0, 9, false);
        // Ends the contact where it survived, so the next case starts with a fresh entry.
        Leave();
        Steps(1);
    }
}

// No step has run yet, so when the sphere is first looked at its bounds are the single point (0,
// 0, 0), the same as bounds filled with zeros. That must not pass for a collider that has not
// changed.
TEST_F(TriggerTest, ANewColliderOfNoSizeAtTheOriginIsStillSeen) {
    walkerSphere->radius = 0.0f;
    Enter();
    Steps(1);
    EXPECT_EQ(zoneLog.calls, (Calls{"entered Walker"}));
}

TEST_F(TriggerTest, ASleepingBodyKeepsStayingAndLeavesOnceWoken) {
    Ground(-2.0f);
    // The sphere's lowest point is -1.75 - 0.25 = -2, the ground height given above, so the chunk
    // starts at rest inside the zone and can fall asleep.
    bt::GameObject& chunk = Place("Chunk", {1, -1.75f, 0});
    bt::Rigidbody& body = Body(chunk);
    Sphere(chunk, 0.25f);
    Steps(40);
    ASSERT_TRUE(body.IsSleeping());
    zoneLog.calls.clear();
    Steps(3);
    EXPECT_EQ(zoneLog.calls, (Calls{"staying Chunk", "staying Chunk", "staying Chunk"}));
    // Sets the sleeping body going. At 20 units a second, ten steps of 0.02 s cover up to 4 units,
    // and the sphere clears the zone once its centre is past x = 2.25, only 1.25 units away.
    body.SetVelocity({20, 0, 0});
    Steps(10);
    EXPECT_EQ(zoneLog.calls.back(), "exited Chunk");
}

struct LeaveCase {
    const char* name;
    std::function<void(bt::World&, bt::GameObject& leaver)> leave;
    bool objectStays;     // only the collider goes, so its own object still hears the exit
    int framesUntilGone;  // deferred destruction happens at the end of the frame
};

class TriggerLeaveTest : public PhysicsTest {};

// Each way of leaving is tried from the trigger's side and from the visitor's. The side that stays
// must hear one exit without waiting for another physics step, or by the end of the frame for
// deferred destruction, and then nothing more.
TEST_F(TriggerLeaveTest, ContactEndsAtOnceWhenEitherSideLeavesAndNothingFollows) {
    const LeaveCase cases[] = {
        {"collider disabled",
         [](bt::World&, bt::GameObject& o) { o.GetComponent<bt::Collider>()->SetEnabled(false); }, true, 0},
        {"collider destroyed",
         [](bt::World& w, bt::GameObject& o) { w.DestroyImmediate(*o.GetComponent<bt::Collider>()); }, true,
         0},
        {"object deactivated", [](bt::World&, bt::GameObject& o) { o.SetActive(false); }, false, 0},
        {"parent deactivated",
         [](bt::World&, bt::GameObject& o) { o.GetTransform().Parent()->Owner().SetActive(false); }, false,
         0},
        {"object destroyed at the end of the frame", [](bt::World& w, bt::GameObject& o) { w.Destroy(o); },
         false, 1},
        {"object destroyed at once", [](bt::World& w, bt::GameObject& o) { w.DestroyImmediate(o); }, false,
         0},
    };
    for (const LeaveCase& c : cases) {
        for (bool padLeaves : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (padLeaves ? ", trigger side" : ", visiting side"));
            bt::GameObject& parent = Place("Parent", {0, 0, 0});
            bt::GameObject& pad = Place("Pad", {0, 0, 0});
            Box(pad, {4, 4, 4}, true);
            bt::GameObject& visitor = Place("Visitor", {0, 0, 0});
            Body(visitor, true);
            Sphere(visitor, 0.5f);
            TriggerLog& padLog = pad.AddComponent<TriggerLog>();
            TriggerLog& visitorLog = visitor.AddComponent<TriggerLog>();
            bt::GameObject& leaver = padLeaves ? pad : visitor;
            // The case that deactivates the parent needs one; the others get it as well so that
            // the set-up is the same. The parent sits at the origin, so the leaver stays where it
            // was.
            leaver.GetTransform().SetParent(&parent.GetTransform());
            TriggerLog& stayerLog = padLeaves ? visitorLog : padLog;
            TriggerLog& leaverLog = padLeaves ? padLog : visitorLog;
            const std::string stayerHears = "exited " + leaver.Name();
            const std::string leaverHears = padLeaves ? "exited Visitor" : "exited Pad";
            Steps(2);
            // One entry and one stay, which proves the contact was running before it is broken.
            ASSERT_EQ(stayerLog.calls.size(), 2u);

            c.leave(world, leaver);
            // Only in these cases is the leaver's log certain to exist still and its object to be
            // active; after the others it may be destroyed.
            if (c.objectStays) {
                EXPECT_EQ(leaverLog.calls.back(), leaverHears);
            }
            // Runs no frame at all for the immediate cases, so their exit must already have been
            // delivered. Deferred destruction gets one frame as long as a physics step.
            RunFrames(c.framesUntilGone, bt::Clock::FixedStep);
            EXPECT_EQ(stayerLog.calls.back(), stayerHears);
            EXPECT_EQ(stayerLog.Count(stayerHears), 1);
            const size_t heard = stayerLog.calls.size();
            Steps(3);
            EXPECT_EQ(stayerLog.calls.size(), heard) << "nothing after the contact ended";
            EXPECT_EQ(System().TriggerContactCount(), 0);
            world.ClearLevel();
        }
    }
}

// Static kinds have no Rigidbody, kinematic and dynamic ones do; Trigger kinds have a collider
// that is itself a trigger.
enum class Kind { StaticSolid, StaticTrigger, StaticMesh, KinematicSolid, KinematicTrigger, DynamicSolid };

struct PairCase {
    const char* name;
    Kind visitor;
    bool zoneOnKinematicBody;
    bool visitorLayerIgnoresZone;
    // Makes the zone a child of the visitor, so that both colliders belong to one body.
    bool zoneOnVisitorsBody;
    bool meets;
};

class TriggerPairTest : public PhysicsTest {
protected:
    // Gives the object the collider and body of its kind. The shapes lie around the object's
    // origin, well within the 4-unit zone the tests place there, so only the pairing rules decide
    // whether they meet.
    void MakeVisitor(bt::GameObject& object, Kind kind) {
        switch (kind) {
            case Kind::StaticSolid:
                Sphere(object, 0.5f);
                break;
            case Kind::StaticTrigger:
                Sphere(object, 0.5f, true);
                break;
            // A single flat triangle reaching from -1 to 1, wholly inside the zone: it has to
            // count as overlapping without crossing the zone's faces.
            case Kind::StaticMesh: {
                const std::array<bt::Vector3, 3> corners = {{{-1, 0, -1}, {1, 0, -1}, {0, 0, 1}}};
                const std::array<int, 3> triangle = {0, 1, 2};
                object.AddComponent<bt::MeshCollider>().SetMesh(corners, triangle);
                break;
            }
            case Kind::KinematicSolid:
                Body(object, true);
                Sphere(object, 0.5f);
                break;
            case Kind::KinematicTrigger:
                Body(object, true);
                Sphere(object, 0.5f, true);
                break;
            case Kind::DynamicSolid:
                // Without this it would fall, and the overlap would depend on time.
                Body(object).useGravity = false;
                Sphere(object, 0.5f);
                break;
        }
    }
};

// The table spells out the rule: a pair meets if at least one side has a body, the two layers
// don't ignore each other and the colliders are not on the same body. A trigger visitor follows
// the same rule as a solid one.
TEST_F(TriggerPairTest, ATriggerMeetsWhatMovesOnLayersThatMeet) {
    constexpr int ZoneLayer = 0;
    constexpr int VisitorLayer = 9;
    const PairCase cases[] = {
        {"static solid", Kind::StaticSolid, false, false, false, false},
        {"static trigger", Kind::StaticTrigger, false, false, false, false},
        {"static mesh, zone on a static object", Kind::StaticMesh, false, false, false, false},
        {"static mesh, zone on a kinematic body", Kind::StaticMesh, true, false, false, true},
        {"static solid, zone on a kinematic body", Kind::StaticSolid, true, false, false, true},
        {"kinematic solid", Kind::KinematicSolid, false, false, false, true},
        {"kinematic trigger", Kind::KinematicTrigger, false, false, false, true},
        {"dynamic solid", Kind::DynamicSolid, false, false, false, true},
        {"dynamic solid on a layer that ignores the zone's", Kind::DynamicSolid, false, true, false, false},
        {"kinematic solid on a layer that ignores the zone's", Kind::KinematicSolid, false, true, false,
         false},
        {"the zone on the visitor's own body", Kind::KinematicSolid, false, false, true, false},
    };
    for (const PairCase& c : cases) {
        SCOPED_TRACE(c.name);
        bt::GameObject& visitor = Place("Visitor", {0, 0, 0}, VisitorLayer);
        MakeVisitor(visitor, c.visitor);
        bt::GameObject& zone = Place("Zone", {0, 0, 0}, ZoneLayer);
        // Parented before the box is added, so the box is created under the visitor's body.
        if (c.zoneOnVisitorsBody) zone.GetTransform().SetParent(&visitor.GetTransform());
        if (c.zoneOnKinematicBody) Body(zone, true);
        Box(zone, {4, 4, 4}, true);
        auto& log = zone.AddComponent<TriggerLog>();
        bt::Physics::IgnoreLayerCollision(ZoneLayer, VisitorLayer, c.visitorLayerIgnoresZone);
        Steps(2);
        EXPECT_EQ(log.Count("entered Visitor"), c.meets ? 1 : 0);
        EXPECT_EQ(log.Count("staying Visitor"), c.meets ? 1 : 0);
        // The layer table is not part of the level, so ClearLevel can't be relied on to reset it
        // for the next case.
        bt::Physics::IgnoreLayerCollision(ZoneLayer, VisitorLayer, false);
        world.ClearLevel();
    }
}

TEST_F(TriggerPairTest, IgnoringTheLayersLaterEndsTheContactAndAllowingThemAgainRestartsIt) {
    bt::GameObject& visitor = Place("Visitor", {0, 0, 0}, 9);
    MakeVisitor(visitor, Kind::KinematicSolid);
    bt::GameObject& zone = Place("Zone", {0, 0, 0}, 4);
    Box(zone, {4, 4, 4}, true);
    auto& log = zone.AddComponent<TriggerLog>();
    Steps(1);
    bt::Physics::IgnoreLayerCollision(9, 4);
    EXPECT_TRUE(bt::Physics::GetIgnoreLayerCollision(4, 9)) << "the table is symmetric";
    Steps(2);
    // Undone with the numbers the other way round, which works only if both orders name the same
    // entry.
    bt::Physics::IgnoreLayerCollision(4, 9, false);
    Steps(1);
    // One entry before the layers are ignored, one exit and then silence over the two ignored
    // steps, and a new entry rather than a stay afterwards.
    EXPECT_EQ(log.calls, (Calls{"entered Visitor", "exited Visitor", "entered Visitor"}));
}

TEST_F(TriggerPairTest, LayerNumbersOutsideTheTableAreReportedAndChangeNothing) {
    bt::Physics::IgnoreLayerCollision(3, 32);
    bt::Physics::IgnoreLayerCollision(-1, 3);
    EXPECT_TRUE(log.Contains("Physics.IgnoreLayerCollision: layer 32 is outside 0 to 31"));
    EXPECT_TRUE(log.Contains("layer -1 is outside 0 to 31"));
    // Layer 3 is the valid half of both calls, so a stray write would most likely show in its row.
    for (int layer = 0; layer < 32; ++layer) EXPECT_FALSE(bt::Physics::GetIgnoreLayerCollision(3, layer));
}

TEST_F(TriggerPairTest, AFallingBodyPassesThroughATriggerAndIsTold) {
    Ground();
    bt::GameObject& chunk = Place("Chunk", {0, 6, 0});
    Body(chunk);
    Sphere(chunk, 0.25f);
    auto& chunkLog = chunk.AddComponent<TriggerLog>();
    // The cloud fills y = 2.5 to 3.5, between the chunk's start at 6 and the ground, so the chunk
    // has to fall through it.
    bt::GameObject& cloud = Place("Cloud", {0, 3, 0});
    Box(cloud, {2, 1, 2}, true);
    Steps(100);
    // Only the two ends are compared, since the number of stays between them depends on how fast
    // the chunk falls.
    EXPECT_EQ(chunkLog.calls.front(), "entered Cloud");
    EXPECT_EQ(chunkLog.calls.back(), "exited Cloud");
    EXPECT_EQ(chunkLog.Count("entered Cloud"), 1);
    EXPECT_NEAR(chunk.GetTransform().Position().y, 0.25f, 1e-3f) << "the trigger did not stop it";
}

}  // namespace
