// Mesh files read by asset path: generators and explicit data, shared per file, and what a bad file
// reports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/Template.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/geometry/MeshFilter.h"
#include "platform/geometry/MeshShapes.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/MeshRenderer.h"
#include "tests/fixtures/PlatformTypesWorld.h"
#include "tests/platform/math/MathTestSupport.h"

namespace {

// Keeps what a loader reports.
class RecordingReader final : public bt::FieldReader {
public:
    std::vector<std::string> problems;
    // Only records: the loader carries on after a call, so one file may leave several problems
    // here, in the order they were met.
    void Fail(std::string message) override { problems.push_back(std::move(message)); }
    void Reference(std::string, std::string) override {}
    // Finds no template, so a load through this reader works from the given JSON alone.
    std::shared_ptr<const bt::Template> LoadTemplate(std::string_view) override { return nullptr; }
};

// Runs the mesh loader on JSON text without touching the disk. The false passed to parse turns
// exceptions off, so malformed text becomes a discarded value that the loader has to deal with. A
// null result means the mesh was refused, and the reader then holds the reasons.
std::shared_ptr<const bt::Mesh> Load(const char* json, RecordingReader& reader) {
    const bt::Template file{"Meshes/Test", "Test.json", nlohmann::json::parse(json, nullptr, false)};
    return bt::DataAssetLoader<bt::Mesh>::Load(file, reader);
}

class MeshFileTest : public PlatformTypesWorld {
protected:
    bt::GameObject& Shapes() {
        bt::GameObject* shapes = dig.Instantiate("Prefabs/Shapes");
        EXPECT_NE(shapes, nullptr);
        // The message is only built when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(dig.Errors().empty()) << dig.Errors().front().ToString();
        return *shapes;
    }
    // The name must be that of an object below parent, as the result of Find is dereferenced
    // directly.
    bt::GameObject& Child(bt::GameObject& parent, const char* name) {
        return parent.GetTransform().Find(name)->Owner();
    }

    // The folder is joined to the source directory at compile time. googletest makes a fresh
    // fixture for each test, so loaded meshes and errors do not carry over from one test to the
    // next.
    bt::AssetDatabase dig{BLACKTOP_SOURCE_DIR "/tests/fixtures/dig"};
};

TEST_F(MeshFileTest, AGeneratorFileGivesItsShapeOnceForEveryFieldThatNamesIt) {
    bt::GameObject& shapes = Shapes();
    const auto& a = Child(shapes, "A").GetComponent<bt::MeshFilter>()->mesh;
    ASSERT_NE(a, nullptr);
    // The settings are radius 1, height 1, 4 rings, 8 segments, no roughness and seed 0; the
    // fixture file has to describe the same mound.
    EXPECT_EQ(a->Vertices(), bt::MakeMesh(bt::MoundShape{1, 1, 4, 8, 0, 0}).Vertices());
    EXPECT_EQ(Child(shapes, "B").GetComponent<bt::MeshFilter>()->mesh, a) << "one file, one shared mesh";
    // Writing the field gives back the asset path it was read from, not the mesh's data.
    EXPECT_EQ(bt::TypeRegistry::Global().Of<bt::MeshFilter>()->WriteFields(
                  Child(shapes, "A").GetComponent<bt::MeshFilter>())["mesh"],
              "Meshes/Lump");
}

TEST(MeshFileLoadTest, ExplicitDataKeepsItsColoursAndGetsNormalsWhenItHasNone) {
    RecordingReader reader;
    // The three colours use the three accepted forms: a hex string, three numbers, and four
    // numbers with alpha last.
    const auto tile = Load(R"({"vertices": [[0, 0, 0], [0, 0, 1], [1, 0, 0]], "triangles": [0, 1, 2],
                               "colors": ["#FF0000", [0, 1, 0], [0, 0, 1, 0.5]]})",
                           reader);
    ASSERT_NE(tile, nullptr) << reader.problems.front();
    EXPECT_EQ(tile->Colors()[2], (bt::Color{0, 0, 1, 0.5f}));
    // The edges from vertex 0 are (0, 0, 1) and (1, 0, 0), whose cross product is (0, 1, 0). The
    // order of the indices is thus what makes the filled-in normal point up.
    EXPECT_TRUE(bt::Near(tile->Normals()[1], bt::Vector3::Up()));

    // The same upward triangle, but with normals pointing along x, so a loader that recalculated
    // them would be caught.
    const auto given = Load(R"({"vertices": [[0, 0, 0], [0, 0, 1], [1, 0, 0]], "triangles": [0, 1, 2],
                                "normals": [[1, 0, 0], [1, 0, 0], [1, 0, 0]]})",
                            reader);
    ASSERT_NE(given, nullptr);
    EXPECT_EQ(given->Normals()[0], bt::Vector3::Right()) << "given normals are kept as they are";
    // Colours stay empty when the file has none; unlike normals, they are not filled in.
    EXPECT_TRUE(given->Colors().empty());
}

TEST(MeshFileLoadTest, ExplicitDataKeepsItsTextureCoordinatesAndBlendShapesInOrder) {
    RecordingReader reader;
    // Sink leaves out deltaNormals and Tilt gives them, so both the optional and the full form are
    // read from one file.
    const auto strip = Load(R"({"vertices": [[0, 0, 0], [0, 0, 1], [1, 0, 0]], "triangles": [0, 1, 2],
                                "uv": [[0, 0], [0, 1], [1, 0]],
                                "blendShapes": [
                                  {"name": "Sink", "deltaVertices": [[0, -1, 0], [0, 0, 0], [0, 0, 0]]},
                                  {"name": "Tilt", "deltaVertices": [[0, 0, 0], [0, 2, 0], [0, 0, 0]],
                                   "deltaNormals": [[1, 0, 0], [1, 0, 0], [1, 0, 0]]}]})",
                            reader);
    ASSERT_NE(strip, nullptr) << reader.problems.front();
    EXPECT_EQ(strip->Uv(), (std::vector<bt::Vector2>{{0, 0}, {0, 1}, {1, 0}}));
    ASSERT_EQ(strip->BlendShapeCount(), 2);
    EXPECT_EQ(strip->BlendShapes()[0].name, "Sink");
    EXPECT_EQ(strip->BlendShapes()[0].deltaVertices[0], bt::Vector3::Down());
    // Missing normal deltas stay an empty list instead of becoming zeros, so code using a shape
    // has to check before indexing.
    EXPECT_TRUE(strip->BlendShapes()[0].deltaNormals.empty());
    EXPECT_EQ(strip->BlendShapes()[1].name, "Tilt");
    EXPECT_EQ(strip->BlendShapes()[1].deltaNormals[2], bt::Vector3::Right());
    EXPECT_EQ(strip->Vertices()[0], bt::Vector3::Zero()) << "the mesh itself is the shape at weight 0";
}

TEST(MeshFileLoadTest, EveryProblemOfAFileIsToldWithItsKeyAndGivesNoMesh) {
    // "told" is only a part of the expected message, so the end of a longer one, such as the value
    // that was got, may be left out.
    struct Case {
        const char* json;
        const char* told;
    };
    // Numbers are checked before being narrowed. 1e39 is beyond a float's largest value, about
    // 3.4e38, and would turn infinite. 4294967296 is 2 to the 32nd and would wrap to 0 in a 32-bit
    // int, which is a valid index for the one vertex there. With 3 vertices the indices 0 to 2 are
    // valid, so 3 is already one too many. A blend shape is told by its name once it has a usable
    // one, and by its position, as in "shape 0", until then.
    const Case cases[] = {
        {R"([1, 2])", "a mesh file must be a JSON object"},
        {R"({"generator": "Cone"})", "generator: unknown generator \"Cone\" (known: \"Mound\", \"Plane\", \"Crack\")"},
        {R"({"generator": 3})", "generator: unknown generator 3"},
        {R"({"generator": "Mound", "rings": 0})", "rings: must be at least 1"},
        {R"({"generator": "Mound", "rings": 2.5})", "rings: expected a whole number, got 2.5"},
        {R"({"generator": "Mound", "radius": "big"})", "radius: expected a number"},
        {R"({"generator": "Mound", "ring": 4})", "unknown key \"ring\" of a Mound mesh"},
        {R"({"generator": "Plane", "cells": [4]})", "cells: must be two whole numbers"},
        {R"({"generator": "Plane", "size": [4, 20, 1]})", "size: expected an array of 2 numbers"},
        {R"({"triangles": [0, 1, 2]})", "missing key \"vertices\""},
        {R"({"vertices": [[0, 0, 0]], "triangles": [0, 0]})", "triangles: 2 indices, not three per triangle"},
        {R"({"vertices": [[0, 0, 0], [1, 0, 0], [0, 0, 1]], "triangles": [0, 1, 3]})",
         "triangles: index 3 at position 2 names no vertex (there are 3)"},
        {R"({"vertices": [[0, 0, 0], [1, 0, 0], [0, 0, 1]], "triangles": [0, -1, 2]})",
         "triangles: index -1 at position 1 names no vertex"},
        {R"({"vertices": [[0, 0]], "triangles": []})", "vertices: expected an array of 3 numbers"},
        {R"({"vertices": [[0, 1e39, 0]], "triangles": []})", "vertices: expected an array of 3 numbers, got [0,1e+39,0]"},
        {R"({"vertices": [[0, 0, 0]], "triangles": [], "normals": [[0, -1e300, 0]]})", "normals: expected an array of 3 numbers"},
        {R"({"generator": "Mound", "radius": 1e39})", "radius: expected a finite number a float holds, got 1e+39"},
        {R"({"generator": "Mound", "rings": 1e20})", "rings: expected a whole number an int holds, got 1e+20"},
        {R"({"vertices": [[0, 0, 0]], "triangles": [0, 0, 4294967296]})", "triangles: expected a whole number an int holds"},
        {R"({"vertices": [[0, 0, 0]], "triangles": [], "normals": [[0, 1, 0], [0, 1, 0]]})",
         "normals: 2 given for 1 vertices"},
        {R"({"vertices": [[0, 0, 0]], "triangles": [], "colors": ["red"]})", "colors: expected a colour"},
        {R"({"vertices": [], "triangles": [], "uvs": []})", "unknown key \"uvs\" of a mesh"},
        {R"({"vertices": [[0, 0, 0]], "triangles": [], "uv": [[0, 0], [1, 1]]})", "uv: 2 given for 1 vertices"},
        {R"({"vertices": [[0, 0, 0]], "triangles": [], "uv": [[0, 0, 0]]})", "uv: expected an array of 2 numbers"},
        {R"({"vertices": [], "triangles": [], "blendShapes": {"name": "A"}})",
         "blendShapes: expected a list of blend shapes"},
        {R"({"vertices": [], "triangles": [], "blendShapes": [3]})", "blendShapes: shape 0: expected an object"},
        {R"({"vertices": [], "triangles": [], "blendShapes": [{"deltaVertices": []}]})",
         "blendShapes: shape 0: missing key \"name\""},
        {R"({"vertices": [], "triangles": [], "blendShapes": [{"name": ""}]})", "blendShapes: shape 0: missing key \"deltaVertices\""},
        {R"({"vertices": [], "triangles": [], "blendShapes": [{"name": "", "deltaVertices": []}]})",
         "blendShapes: shape 0: name: must not be empty"},
        {R"({"vertices": [], "triangles": [], "blendShapes": [{"name": "A", "deltaVertices": [], "weight": 1}]})",
         "blendShapes: \"A\": unknown key \"weight\" of a blend shape"},
        {R"({"vertices": [[0, 0, 0]], "triangles": [], "blendShapes": [{"name": "A", "deltaVertices": []}]})",
         "blendShapes: \"A\": deltaVertices: 0 given for 1 vertices"},
        {R"({"vertices": [[0, 0, 0]], "triangles": [],
             "blendShapes": [{"name": "A", "deltaVertices": [[0, 1, 0]], "deltaNormals": [[0, 1, 0], [0, 1, 0]]}]})",
         "blendShapes: \"A\": deltaNormals: 2 given for 1 vertices"},
        {R"({"vertices": [[0, 0, 0]], "triangles": [],
             "blendShapes": [{"name": "A", "deltaVertices": [[0, 1]]}]})",
         "blendShapes: \"A\": deltaVertices: expected an array of 3 numbers"},
        {R"({"vertices": [[0, 0, 0]], "triangles": [],
             "blendShapes": [{"name": "A", "deltaVertices": [[0, 1, 0]]}, {"name": "A", "deltaVertices": [[0, 2, 0]]}]})",
         "blendShapes: \"A\": a second blend shape of this name (the first is shape 0)"},
    };
    for (const Case& c : cases) {
        // A new reader for each case, so problems of an earlier one cannot satisfy a later check.
        RecordingReader reader;
        EXPECT_EQ(Load(c.json, reader), nullptr) << c.json;
        // ASSERT leaves the test here when nothing was reported, which keeps the front() below off
        // an empty list.
        ASSERT_FALSE(reader.problems.empty()) << c.json;
        // Only the first problem is compared, so the order in which the loader makes its checks
        // matters to a case with more than one thing wrong.
        EXPECT_NE(reader.problems.front().find(c.told), std::string::npos) << reader.problems.front();
    }
}

TEST_F(MeshFileTest, ABadOrMissingMeshIsReportedWithTheFileItCameFromAndTheFieldNamingIt) {
    // The returned object is ignored, as only the errors gathered on the way matter here.
    dig.Instantiate("Prefabs/BadShapes");
    std::string all;
    // Joined into one string, so the checks depend neither on how many errors there are nor on
    // their order.
    for (const bt::DataError& error : dig.Errors()) all += error.ToString() + "\n";
    EXPECT_NE(all.find("MeshFilter.mesh"), std::string::npos) << all;
    // A file that exists but is refused is named by asset path and by full file path, followed by
    // the loader's own message. An asset without a file, checked below, is told as missing
    // instead.
    EXPECT_NE(all.find("Meshes/NoRings (" BLACKTOP_SOURCE_DIR
                       "/tests/fixtures/dig/Meshes/NoRings.json): rings: must be at least 1"),
              std::string::npos)
        << all;
    EXPECT_NE(all.find("missing asset \"Meshes/Missing\""), std::string::npos) << all;
}

TEST_F(MeshFileTest, AFiltersOwnMeshIsACopyMadeOnFirstUseThatTheObjectShowsFromThenOn) {
    bt::GameObject& shapes = Shapes();
    bt::MeshFilter& a = *Child(shapes, "A").GetComponent<bt::MeshFilter>();
    bt::MeshFilter& b = *Child(shapes, "B").GetComponent<bt::MeshFilter>();
    // A raw pointer taken before GetMesh swaps a's mesh. It stays valid because b's field still
    // shares ownership of the same asset.
    const bt::Mesh* shared = a.mesh.get();
    EXPECT_EQ(a.SharedMesh(), shared);

    // The first GetMesh call copies the shared mesh and makes the copy what this filter shows.
    // Code that only reads should use SharedMesh, which makes no copy.
    bt::Mesh& own = *a.GetMesh();
    EXPECT_NE(&own, shared);
    EXPECT_EQ(a.GetMesh().get(), &own) << "made once";
    EXPECT_EQ(a.SharedMesh(), &own);
    std::vector<bt::Vector3> sunk = own.Vertices();
    // Vertex 0 of a mound lies on its rim at height 0, so -5 cannot already be in the asset.
    sunk[0].y = -5;
    own.SetVertices(sunk);
    EXPECT_EQ(b.SharedMesh(), shared) << "the other object keeps showing the asset";
    EXPECT_NE(shared->Vertices()[0].y, -5.0f) << "the asset is untouched";

    // Replaces the filter's own mesh; the filter shows the empty one and does not fall back to the
    // asset.
    a.SetMesh(bt::Mesh());
    EXPECT_EQ(a.SharedMesh()->VertexCount(), 0);

    bt::MeshFilter& bare = world.CreateObject("Bare").AddComponent<bt::MeshFilter>();
    // Has to be checked before GetMesh, which gives the filter a mesh from then on.
    EXPECT_EQ(bare.SharedMesh(), nullptr);
    EXPECT_EQ(bare.GetMesh()->VertexCount(), 0) << "nothing to copy: an empty mesh of its own";
}

TEST_F(MeshFileTest, AMeshRendererDrawsWhatItsFilterShowsWithItsMaterial) {
    bt::GameObject& shapes = Shapes();
    bt::GameObject& a = Child(shapes, "A");
    const auto* renderer = a.GetComponent<bt::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_NE(renderer->GetMaterial(), nullptr);
    EXPECT_EQ(renderer->GetMaterial()->path, "Materials/Rock");
    EXPECT_EQ(renderer->DrawnMesh(), a.GetComponent<bt::MeshFilter>()->SharedMesh());
    // Called for its effect: the filter now shows its own copy, and the renderer has to follow
    // without being told.
    a.GetComponent<bt::MeshFilter>()->GetMesh();
    EXPECT_EQ(renderer->DrawnMesh(), a.GetComponent<bt::MeshFilter>()->GetMesh().get());

    const auto& alone = world.CreateObject("Alone").AddComponent<bt::MeshRenderer>();
    // Without a filter on the object there is nothing to draw, and the answer is null.
    EXPECT_EQ(alone.DrawnMesh(), nullptr);
}

TEST_F(MeshFileTest, AMeshColliderTakesTheMeshItsTemplateNamesElseItsFiltersMesh) {
    bt::GameObject& shapes = Shapes();
    const auto* fromFilter = Child(shapes, "A").GetComponent<bt::MeshCollider>();
    // 4 rings of 8 segments make 3 * 8 * 2 + 8 = 56 triangles, far from the 2 of the tile below,
    // so the two sources cannot be confused.
    EXPECT_EQ(fromFilter->TriangleCount(), bt::MakeMesh(bt::MoundShape{1, 1, 4, 8, 0, 0}).TriangleCount());
    // The top of the bounds is the mound's height of 1, so the collider took in the positions and
    // not just the triangle count.
    EXPECT_NEAR(fromFilter->GetBounds().Max().y, 1.0f, 1e-5f);
    const auto* named = Child(shapes, "Tile").GetComponent<bt::MeshCollider>();
    EXPECT_EQ(named->TriangleCount(), 2) << "its own mesh, not the filter's mound";
}

TEST_F(MeshFileTest, AClearedMeshColliderIsMissedUntilItTakesAMeshAgain) {
    bt::MeshCollider& collider = *Child(Shapes(), "A").GetComponent<bt::MeshCollider>();
    // Starts at height 5, a little off the mound's axis, and points straight down with a reach of
    // 10, enough to get to the ground.
    const bt::Ray down({0.2f, 5, 0.1f}, bt::Vector3::Down());
    bt::RaycastHit hit;
    // Without a hit here first, the miss after clearing would prove nothing.
    ASSERT_TRUE(collider.Raycast(down, hit, 10));
    collider.ClearMesh();
    EXPECT_EQ(collider.TriangleCount(), 0);
    EXPECT_FALSE(collider.Raycast(down, hit, 10));
    collider.SetMesh(bt::MakeMesh(bt::PlaneShape{}));
    ASSERT_TRUE(collider.Raycast(down, hit, 10));
    // The plane lies at height 0, so the hit is exactly 5 away. The mound rises above the ground
    // at this spot and would have been met sooner.
    EXPECT_NEAR(hit.distance, 5.0f, 1e-5f);
}

}  // namespace
