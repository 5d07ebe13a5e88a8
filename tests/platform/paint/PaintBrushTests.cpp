/*
 * Checks that brushes paint the surfaces beneath them once a frame, without a test calling the
 * surface. The fixture lays one flat surface at the origin with a brush just above it, carried by
 * a parent object. Tests move or switch off one of these, run frames through the world and then
 * read the surface's mask. The parameterised part runs one expectation, nothing painted, over a
 * table of ways to switch a brush or surface off.
 */
#include "tests/platform/paint/PaintTestWorld.h"

namespace {

class PaintBrushTest : public PaintTest {
protected:
    // Members are built in this order, and the brush needs holder's transform as its parent. The
    // grid is 4 / 0.2 = 20 cells a side.
    bt::PaintSurface& surface = Surface("Asphalt", {4, 4}, 0.2f);
    bt::GameObject& holder = world.CreateObject("Worker");
    bt::PaintBrush& brush = Brush("Brush", {0, 0.1f, 0}, 0.5f, &holder.GetTransform());
};

TEST_F(PaintBrushTest, ABrushPaintsTheDiscUnderItInTheNextFrame) {
    EXPECT_EQ(surface.PaintedCount(), 0) << "nothing before the frame";
    RunFrames(1);
    const int painted = surface.PaintedCount();
    EXPECT_GT(painted, 0);
    for (int z = 0; z < surface.Rows(); ++z)
        for (int x = 0; x < surface.Columns(); ++x)
            if (surface.IsPainted(x, z)) {
                // The surface lies at the origin, so a centre's magnitude is its distance from the
                // point below the brush. The brush's height of 0.1 does not enter.
                EXPECT_LE(CellCentre(surface, x, z).Magnitude(), 0.5f);
            }
}

// One way to stop painting. The name becomes part of the test's name, so it must be unique and
// hold only letters, digits or underscores.
struct SwitchOff {
    const char* name;
    void (*apply)(bt::World& world, bt::PaintSurface& surface, bt::PaintBrush& brush);
};

const SwitchOff SwitchOffs[] = {
    {"BrushObjectInactive",
     [](bt::World&, bt::PaintSurface&, bt::PaintBrush& brush) { brush.GetGameObject().SetActive(false); }},
    {"BrushParentInactive",
     [](bt::World&, bt::PaintSurface&, bt::PaintBrush& brush) {
         brush.GetTransform().Parent()->Owner().SetActive(false);
     }},
    {"BrushDisabled", [](bt::World&, bt::PaintSurface&, bt::PaintBrush& brush) { brush.SetEnabled(false); }},
    {"BrushWaitingForDestruction", [](bt::World& world, bt::PaintSurface&,
                                      bt::PaintBrush& brush) { world.Destroy(brush.GetGameObject()); }},
    {"BrushOutOfReach", [](bt::World&, bt::PaintSurface&, bt::PaintBrush& brush) { brush.reach = 0.05f; }},
    {"SurfaceDisabled",
     [](bt::World&, bt::PaintSurface& surface, bt::PaintBrush&) { surface.SetEnabled(false); }},
    {"SurfaceObjectInactive", [](bt::World&, bt::PaintSurface& surface,
                                 bt::PaintBrush&) { surface.GetGameObject().SetActive(false); }},
};

class PaintBrushSwitchedOffTest : public PaintBrushTest, public testing::WithParamInterface<SwitchOff> {};

TEST_P(PaintBrushSwitchedOffTest, PaintsNothing) {
    // The switch is thrown before the first frame, so a single stroke in either frame shows up in
    // the count. The out-of-reach case works because 0.05 is less than the brush's height of 0.1.
    GetParam().apply(world, surface, brush);
    RunFrames(2);
    EXPECT_EQ(surface.PaintedCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, PaintBrushSwitchedOffTest, testing::ValuesIn(SwitchOffs),
                         [](const testing::TestParamInfo<SwitchOff>& info) { return info.param.name; });

TEST_F(PaintBrushTest, ABrushSwitchedBackOnPaintsAgain) {
    holder.SetActive(false);
    RunFrames(1);
    ASSERT_EQ(surface.PaintedCount(), 0);
    holder.SetActive(true);
    RunFrames(1);
    EXPECT_GT(surface.PaintedCount(), 0);
}

// A twin of the surface, left out of the system and painted by hand at the brush's positions, must
// come out the same.
TEST_F(PaintBrushTest, AMovingBrushPaintsOneDiscAtEachFramesPosition) {
    bt::PaintSurface& twin = Surface("Twin", {4, 4}, 0.2f);
    twin.SetEnabled(false);
    brush.radius = 0.3f;
    int before = 0;
    for (int frame = 0; frame < 12; ++frame) {
        // The holder moves and the brush follows as its child. x runs from -1.5 to 1.25 in steps
        // of 0.25, so successive discs of radius 0.3 overlap yet still reach new cells.
        holder.GetTransform().SetPosition({-1.5f + 0.25f * static_cast<float>(frame), 0, 0.4f});
        RunFrames(1);
        twin.PaintDisc(brush.GetTransform().Position(), 0.3f, brush.reach);
        EXPECT_GT(surface.PaintedCount(), before) << "frame " << frame << " reached new cells";
        before = surface.PaintedCount();
    }
    EXPECT_EQ(surface.Mask(), twin.Mask());
}

TEST_F(PaintBrushTest, ABrushOverASeamPaintsBothSurfaces) {
    // The fixture's surface lies under the same brush and is kept out, leaving the two halves to
    // meet at x = 0.
    surface.SetEnabled(false);
    bt::PaintSurface& left = Surface("Left", {2, 2}, 0.2f);
    left.GetTransform().SetPosition({-1, 0, 0});
    bt::PaintSurface& right = Surface("Right", {2, 2}, 0.2f);
    right.GetTransform().SetPosition({1, 0, 0});
    RunFrames(1);
    EXPECT_GT(left.PaintedCount(), 0);
    EXPECT_EQ(left.PaintedCount(), right.PaintedCount());
    // Column 9 of the left surface is centred at x = -1 - 1 + 9.5 * 0.2 = -0.1, and column 0 of
    // the right one at 0.1. Row 5 lies at z = 0.1, so both cells are well inside the disc.
    EXPECT_TRUE(left.IsPainted(9, 5));
    EXPECT_TRUE(right.IsPainted(0, 5));
}

}  // namespace
