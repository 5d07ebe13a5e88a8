/*
 * Checks the paint grid itself by calling PaintDisc directly, without running frames. A surface is
 * a flat grid in its object's local x and z, while discs and reach are given in world units, so
 * much of this compares painted cells with world distances under turned, stretched and skewed
 * transforms. The rest covers how the grid is sized, how changes are handed to the renderer and
 * how bad fields are met. Tables drive the geometric cases, and their loops destroy each surface
 * before the next.
 */
#include <cmath>
#include <limits>
#include <string>

#include "tests/platform/paint/PaintTestWorld.h"

namespace {

// One pose of a surface below its parent, with the brush height to try over it. Each height stays
// inside the reach of 0.5 used by the test, so the radius alone decides which cells are painted.
struct SurfacePlacement {
    const char* name;
    bt::Vector3 parentScale;  // a non-uniform one under a turned surface skews it
    bt::Vector3 position;
    bt::Vector3 rotation;  // degrees
    bt::Vector3 scale;
    float height;  // of the brush above the plane, world units along its normal
};

constexpr SurfacePlacement Placements[] = {
    {"untouched", {1, 1, 1}, {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, 0.0f},
    {"moved", {1, 1, 1}, {5, 1, -3}, {0, 0, 0}, {1, 1, 1}, 0.2f},
    {"quarter turn", {1, 1, 1}, {0, 0, 0}, {0, 90, 0}, {1, 1, 1}, 0.0f},
    {"turned and stretched", {1, 1, 1}, {2, 0, 1}, {0, 30, 0}, {2, 1, 0.5f}, -0.3f},
    {"ramp", {1, 1, 1}, {0, 2, 0}, {30, 0, 20}, {1, 1, 1}, 0.3f},
    {"mirrored", {1, 1, 1}, {0, 0, 0}, {0, 0, 0}, {-1, 1, 1}, 0.0f},
    {"skewed by its parent", {1, 1, 3}, {0, 0, 0}, {0, 45, 0}, {1, 1, 1}, 0.1f},
};

class PaintSurfaceTest : public PaintTest {};

// Each cell is judged by its centre's world distance to the disc, found through the transform alone.
TEST_F(PaintSurfaceTest, ADiscPaintsExactlyTheCellsWithinItsWorldRadiusWhereverTheSurfaceLies) {
    constexpr float radius = 0.6f;
    for (const SurfacePlacement& c : Placements) {
        SCOPED_TRACE(c.name);
        bt::GameObject& parent = world.CreateObject("Road");
        parent.GetTransform().SetLocalScale(c.parentScale);
        bt::GameObject& object = world.CreateObject("Asphalt", &parent.GetTransform());
        object.GetTransform().SetPosition(c.position);
        object.GetTransform().SetLocalEulerAngles(c.rotation);
        object.GetTransform().SetLocalScale(c.scale);
        bt::PaintSurface& surface = Surface(object, {3, 2}, 0.25f);
        // 3 / 0.25 = 12 columns and 2 / 0.25 = 8 rows.
        ASSERT_EQ(surface.CellCount(), 12 * 8);

        const bt::Transform& t = object.GetTransform();
        // The normal is taken from the two transformed directions in the plane, since under a skew
        // the transformed y axis need not stand upright on it. Forward cross right gives +y for an
        // untouched surface.
        const bt::Vector3 normal = bt::Vector3::Cross(t.TransformVector(bt::Vector3::Forward()),
                                                      t.TransformVector(bt::Vector3::Right()))
                                       .Normalized();
        // The disc sits off the middle by different amounts in x and z, so swapped axes or a lost
        // sign would paint other cells.
        const bt::Vector3 centre = t.TransformPoint({0.4f, 0, -0.3f}) + normal * c.height;
        const int fresh = surface.PaintDisc(centre, radius, 0.5f);

        int judged = 0;
        for (int z = 0; z < surface.Rows(); ++z)
            for (int x = 0; x < surface.Columns(); ++x) {
                const float sqrDistance = (CellCentre(surface, x, z) - centre).SqrMagnitude();
                // Pythagoras takes the height back out: on the ramp, with height 0.3, a centre 0.5
                // away lies sqrt(0.25 - 0.09) = 0.4 from the disc's middle in the plane and must
                // be painted. The max keeps rounding from handing sqrt a negative number.
                const float inPlane = std::sqrt(std::max(0.0f, sqrDistance - c.height * c.height));
                if (std::abs(inPlane - radius) < 1e-3f) continue;  // on the rim: rounding decides
                EXPECT_EQ(surface.IsPainted(x, z), inPlane < radius) << "cell " << x << ", " << z;
                ++judged;
            }
        // Guards the test against skipping too much: more than 48 of the 96 cells must really have
        // been compared.
        EXPECT_GT(judged, surface.CellCount() / 2);
        EXPECT_GT(fresh, 0);
        EXPECT_LT(fresh, surface.CellCount());
        EXPECT_EQ(surface.PaintedCount(), fresh);
        world.DestroyImmediate(parent);
    }
}

TEST_F(PaintSurfaceTest, AQuarterTurnRunsTheSurfacesXAlongTheWorldsMinusZ) {
    // 4 / 0.2 = 20 columns in a single row, so a cell is known by its column alone.
    bt::PaintSurface& strip = Surface("Strip", {4, 0.2f}, 0.2f);
    strip.GetTransform().SetEulerAngles({0, 90, 0});
    ASSERT_EQ(strip.Columns(), 20);
    ASSERT_EQ(strip.Rows(), 1);
    // Column 19 is centred at local x = -2 + 19.5 * 0.2 = 1.9, which the turn carries to world z =
    // -1.9. The radius of 0.05 is under half a cell, so the disc can hold one centre at most.
    EXPECT_EQ(strip.PaintDisc({0, 0, -1.9f}, 0.05f), 1);
    EXPECT_TRUE(strip.IsPainted(19, 0));
    EXPECT_EQ(strip.PaintDisc({0, 0, 1.9f}, 0.05f), 1);
    EXPECT_TRUE(strip.IsPainted(0, 0));
}

// One brush position against one pose of a surface at the origin, and whether a disc with a reach
// of 0.5 may paint there.
struct ReachCase {
    const char* name;
    bt::Vector3 rotation;
    bt::Vector3 scale;
    bt::Vector3 offset;  // of the brush from the surface's middle, world units
    bool paints;
};

// The reach is measured in the world along the plane's normal, whatever the surface's own y scale.
constexpr ReachCase ReachCases[] = {
    {"just above", {0, 0, 0}, {1, 1, 1}, {0, 0.45f, 0}, true},
    {"just below", {0, 0, 0}, {1, 1, 1}, {0, -0.45f, 0}, true},
    {"too high", {0, 0, 0}, {1, 1, 1}, {0, 0.55f, 0}, false},
    {"too low", {0, 0, 0}, {1, 1, 1}, {0, -0.55f, 0}, false},
    {"too high over a surface stretched upward", {0, 0, 0}, {1, 10, 1}, {0, 0.55f, 0}, false},
    {"within reach over a flattened surface", {0, 0, 0}, {2, 0.01f, 2}, {0, 0.45f, 0}, true},
    {"beside an upright surface, too far", {90, 0, 0}, {1, 1, 1}, {0, 0, -0.55f}, false},
    {"beside an upright surface, near enough", {90, 0, 0}, {1, 1, 1}, {0, 0, 0.45f}, true},
    {"high above an upright surface but in its plane", {90, 0, 0}, {1, 1, 1}, {0, 0.3f, 0}, true},
};

TEST_F(PaintSurfaceTest, ABrushPaintsOnlyWithinReachOfThePlane) {
    for (const ReachCase& c : ReachCases) {
        SCOPED_TRACE(c.name);
        bt::PaintSurface& surface = Surface("Asphalt", {2, 2}, 0.2f);
        surface.GetTransform().SetEulerAngles(c.rotation);
        surface.GetTransform().SetLocalScale(c.scale);
        const int fresh = surface.PaintDisc(c.offset, 0.3f, 0.5f);
        EXPECT_EQ(fresh > 0, c.paints);
        EXPECT_EQ(surface.PaintedCount(), fresh);
        world.DestroyImmediate(surface.GetGameObject());
    }
}

TEST_F(PaintSurfaceTest, CellsPaintedAgainAreNotCountedAgain) {
    bt::PaintSurface& surface = Surface("Asphalt", {4, 4}, 0.2f);
    const int first = surface.PaintDisc({0, 0, 0}, 0.5f);
    ASSERT_GT(first, 0);
    // PaintDisc returns the cells newly painted by this call, not the cells the disc covers.
    EXPECT_EQ(surface.PaintDisc({0, 0, 0}, 0.5f), 0) << "the same disc again";
    EXPECT_EQ(surface.PaintDisc({0, 0, 0}, 0.3f), 0) << "a smaller disc inside it";
    const int overlapping = surface.PaintDisc({0.5f, 0, 0}, 0.5f);
    EXPECT_GT(overlapping, 0);
    EXPECT_LT(overlapping, first) << "only the part outside the first disc is new";
    EXPECT_EQ(surface.PaintedCount(), first + overlapping);
    // The running count must agree with a fresh walk over the cells.
    EXPECT_EQ(surface.PaintedCount(), CountPaintedCells(surface));
}

TEST_F(PaintSurfaceTest, ADiscOverTheEdgePaintsWhatLiesOnTheSurfaceAndAHugeOneAllOfIt) {
    bt::PaintSurface& surface = Surface("Asphalt", {2, 2}, 0.2f);
    // The disc spans x 4 to 6, while the surface ends at x = 1.
    EXPECT_EQ(surface.PaintDisc({5, 0, 0}, 1.0f), 0) << "wholly off the side";
    EXPECT_GT(surface.PaintDisc({1.1f, 0, 1.1f}, 0.5f), 0) << "over a corner";
    // The last cell's centre is (0.9, 0.9), about 0.28 from the disc's centre at (1.1, 1.1) and so
    // inside its radius of 0.5.
    EXPECT_TRUE(surface.IsPainted(9, 9));
    EXPECT_FALSE(surface.IsPainted(0, 0));
    // 1e30 squared is beyond the range of a float and 1e30 cells beyond that of an int, yet the
    // disc must still cover the grid.
    surface.PaintDisc({0, 0, 0}, 1e30f);
    EXPECT_EQ(surface.PaintedCount(), surface.CellCount());
    // The mask is stored row by row, so column 10 of row 0 would land on the painted first cell of
    // row 1. The column has to be checked by itself, not just the final index.
    EXPECT_FALSE(surface.IsPainted(10, 0)) << "outside the grid";
    EXPECT_FALSE(surface.IsPainted(-1, 0)) << "outside the grid";
}

// NaN makes every ordered comparison false, so a plain test for a value below zero lets it
// through. These cases pin that such input gives 0 and leaves the mask untouched.
TEST_F(PaintSurfaceTest, MeaninglessStrokesPaintNothing) {
    bt::PaintSurface& surface = Surface("Asphalt", {2, 2}, 0.2f);
    const float nan = std::nanf("");
    EXPECT_EQ(surface.PaintDisc({0, 0, 0}, -1.0f), 0) << "negative radius";
    EXPECT_EQ(surface.PaintDisc({0, 0, 0}, nan), 0) << "radius not a number";
    EXPECT_EQ(surface.PaintDisc({nan, 0, 0}, 0.5f), 0) << "centre not a number";
    EXPECT_EQ(surface.PaintDisc({0, 0, 0}, 0.5f, -1.0f), 0) << "negative reach";
    // With x scaled to 0 the plane's two directions no longer span an area, so there is no normal
    // to measure reach along.
    surface.GetTransform().SetLocalScale({0, 1, 1});
    EXPECT_EQ(surface.PaintDisc({0, 0, 0}, 0.5f), 0) << "flattened to a line";
    EXPECT_EQ(surface.PaintedCount(), 0);
}

// A size and wanted cell size with the grid they must give. The count is rounded up: 1 / 0.3 =
// 3.33 gives 4 columns of 0.25, and 0.1 / 0.2 = 0.5 gives a single cell of 0.1.
struct GridCase {
    bt::Vector2 size;
    float cellSize;
    int columns;
    int rows;
};

// Cells never grow past cellSize, and sides that hold a whole number of them get exactly that.
constexpr GridCase GridCases[] = {
    {{4, 20}, 0.2f, 20, 100},   {{4, 20}, 0.25f, 16, 80}, {{1, 1}, 0.3f, 4, 4},
    {{0.1f, 0.1f}, 0.2f, 1, 1}, {{1, 1}, 0.1f, 10, 10},
};

TEST_F(PaintSurfaceTest, TheGridFitsWholeCellsToTheSize) {
    for (const GridCase& c : GridCases) {
        SCOPED_TRACE(testing::Message() << c.size.x << " x " << c.size.y << " by " << c.cellSize);
        bt::PaintSurface& surface = Surface("Asphalt", c.size, c.cellSize);
        EXPECT_EQ(surface.Columns(), c.columns);
        EXPECT_EQ(surface.Rows(), c.rows);
        EXPECT_EQ(surface.Mask().size(), static_cast<std::size_t>(c.columns * c.rows));
        world.DestroyImmediate(surface.GetGameObject());
    }
}

// TakeChangedCells hands over the rectangle changed since the last take and empties it. The first
// take covers the whole 20 by 20 grid, because a renderer has nothing yet.
TEST_F(PaintSurfaceTest, TheRendererTakesTheWholeGridFirstThenOnlyWhatChanged) {
    bt::PaintSurface& surface = Surface("Asphalt", {4, 4}, 0.2f);
    EXPECT_EQ(surface.TakeChangedCells(), (bt::CellRect{0, 0, 20, 20}));
    EXPECT_TRUE(surface.TakeChangedCells().Empty());

    surface.PaintDisc({-1, 0, -1}, 0.3f);
    const bt::CellRect first = PaintedArea(surface);
    EXPECT_EQ(surface.TakeChangedCells(), first);

    surface.PaintDisc({-1, 0, -1}, 0.3f);
    EXPECT_TRUE(surface.TakeChangedCells().Empty()) << "nothing new was painted";

    // The larger disc adds a ring on all sides of the one already taken, so the changed rectangle
    // again matches the whole painted area, old cells included.
    surface.PaintDisc({-1, 0, -1}, 0.5f);
    surface.PaintDisc({1, 0, 1}, 0.3f);
    const bt::CellRect both = surface.TakeChangedCells();
    EXPECT_EQ(both, PaintedArea(surface)) << "two strokes since the last take, as one rectangle";
    // The rectangle runs from cell 3 to 15 both ways, so this is row 3, column 15, index 3 * 20 +
    // 15 = 75. Neither disc reaches it: the rectangle may hold unpainted cells.
    const int farCorner = both.z * 20 + both.x + both.width - 1;
    EXPECT_EQ(surface.Mask()[static_cast<std::size_t>(farCorner)], bt::PaintSurface::Unpainted)
        << "a corner between the strokes";
    // Cell (5, 5) is centred at (-0.9, -0.9), inside the first strokes.
    EXPECT_EQ(surface.Mask()[static_cast<std::size_t>(5 * 20 + 5)], bt::PaintSurface::Painted);
}

TEST_F(PaintSurfaceTest, ChangingTheLayoutStartsAFreshUnpaintedGrid) {
    bt::PaintSurface& surface = Surface("Asphalt", {4, 4}, 0.2f);
    surface.PaintDisc({0, 0, 0}, 10.0f);
    surface.TakeChangedCells();
    // Writing the field is all it takes: the next query must notice the new layout, drop the old
    // paint and offer the whole grid of 4 / 0.5 = 8 cells a side to the renderer again.
    surface.cellSize = 0.5f;
    EXPECT_EQ(surface.CellCount(), 64);
    EXPECT_EQ(surface.PaintedCount(), 0);
    EXPECT_EQ(CountPaintedCells(surface), 0);
    EXPECT_EQ(surface.TakeChangedCells(), (bt::CellRect{0, 0, 8, 8}));
}

// One unusable field, the field name the warning must mention and the number of cells the surface
// is left with.
struct BadFieldCase {
    const char* name;
    bt::Vector2 size;
    float cellSize;
    const char* field;
    int cells;
};

constexpr int Most = bt::PaintSurface::MaxCellsPerSide;

// Fields without a usable value leave no cells. Cells that are too fine are held at the limit on
// both sides instead: 1 / 1e-5 asks for 100000 columns and 0.5 / 1e-5 for 50000 rows.
const BadFieldCase BadFieldCases[] = {
    {"zero width", {0, 4}, 0.2f, "size", 0},
    {"negative depth", {4, -1}, 0.2f, "size", 0},
    {"size not a number", {std::nanf(""), 4}, 0.2f, "size", 0},
    {"infinite size", {std::numeric_limits<float>::infinity(), 4}, 0.2f, "size", 0},
    {"zero cell size", {4, 4}, 0.0f, "cellSize", 0},
    {"cell size not a number", {4, 4}, std::nanf(""), "cellSize", 0},
    {"cells too fine", {1, 0.5f}, 1e-5f, "cellSize", Most* Most},
};

TEST_F(PaintSurfaceTest, BadFieldsAreReportedOnceWithTheObjectPathAndLeaveAUsableSurface) {
    bt::GameObject& road = world.CreateObject("Road");
    for (const BadFieldCase& c : BadFieldCases) {
        SCOPED_TRACE(c.name);
        // The log is emptied for each case, so the count of one below belongs to this surface
        // alone.
        log.Clear();
        bt::GameObject& object = world.CreateObject("Asphalt", &road.GetTransform());
        bt::PaintSurface& surface = Surface(object, c.size, c.cellSize);
        EXPECT_EQ(surface.CellCount(), c.cells);
        surface.PaintDisc({0, 0, 0}, 0.3f);
        // The second stroke uses the bad layout again, and a warning raised on each use would show
        // as a second line.
        surface.PaintDisc({0, 0, 0}, 0.3f);
        EXPECT_EQ(surface.PaintedCount(), CountPaintedCells(surface));
        ASSERT_EQ(log.Count(bt::LogLevel::Warning), 1);
        const std::string& message = log.Lines().front().text;
        EXPECT_NE(message.find("\"Road/Asphalt\""), std::string::npos) << message;
        EXPECT_NE(message.find(c.field), std::string::npos) << message;
        world.DestroyImmediate(object);
    }
}

}  // namespace
