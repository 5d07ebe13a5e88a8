/*
 * Loads materials from fixture files through templates and checks how they are shared, reported
 * and copied. A template field names a material by path, and the database hands out one shared
 * object per file. Renderers start from that shared object and get a private copy when they ask to
 * edit it. The database is made current for the length of a test, and the types must be registered
 * before a template is instantiated.
 */
#include <vector>

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/RenderTypes.h"
#include "tests/fixtures/TestWorld.h"

namespace {

// A component with one single and one list field, so that both kinds of material reference can be
// loaded from a template and written back.
class MaterialHolder : public bt::Component {
public:
    bt::MaterialRef look;
    std::vector<bt::MaterialRef> looks;
};

class DataAssetTest : public TestWorld {
protected:
    void SetUp() override {
        RegisterRenderTypes();
        bt::TypeRegistry::Global()
            .Add<MaterialHolder>()
            .Field("look", &MaterialHolder::look)
            .Field("looks", &MaterialHolder::looks);
        bt::AssetDatabase::SetCurrent(&assets);
    }
    // The database is a member of the fixture and is destroyed after this runs, so the current
    // pointer has to be cleared first or it would dangle.
    void TearDown() override { bt::AssetDatabase::SetCurrent(nullptr); }
    // The source directory macro must expand to a string literal, as it is joined to the path by
    // literal concatenation.
    bt::AssetDatabase assets{BLACKTOP_SOURCE_DIR "/tests/fixtures/materials"};
};

TEST_F(DataAssetTest, AMaterialIsReadOnceAndSharedByEveryFieldNamingIt) {
    bt::GameObject* painted = assets.Instantiate("Prefabs/Painted");
    ASSERT_NE(painted, nullptr);
    ASSERT_TRUE(assets.Errors().empty()) << assets.Errors().front().ToString();
    auto* holder = painted->GetComponent<MaterialHolder>();
    ASSERT_NE(holder->look, nullptr);
    EXPECT_EQ(holder->look->path, "Materials/Sand");
    EXPECT_EQ(holder->look->color.ToHexRGB(), "D9C08C");
    EXPECT_EQ(holder->look->texture, "Pictures/Grain");
    EXPECT_FLOAT_EQ(holder->look->textureOffset.x, 0.5f);
    // The material file names its texture by path. Loading the material also fills in picture, so
    // no separate call is needed to get it.
    ASSERT_NE(holder->look->picture, nullptr) << "its texture is loaded with it";
    EXPECT_EQ(holder->look->picture->size, (bt::Vector2{8, 8}));
    ASSERT_EQ(holder->looks.size(), 2u);
    EXPECT_EQ(holder->looks[0], holder->look) << "one file, one shared material";
    // The list keeps its empty entry as null, so positions stay as written, and the check above
    // shows that this counts as no error.
    EXPECT_EQ(holder->looks[1], nullptr);

    bt::GameObject* second = assets.Instantiate("Prefabs/Painted");
    // A second instance gets the same pointer: sharing spans separate instantiations, not just the
    // fields of one object.
    EXPECT_EQ(second->GetComponent<MaterialHolder>()->look, holder->look);
    EXPECT_EQ(bt::TypeRegistry::Global().Of<MaterialHolder>()->WriteFields(holder)["look"], "Materials/Sand")
        << "written back as its asset path";
}

TEST_F(DataAssetTest, ABadOrMissingMaterialIsReportedWithTheFileAndField) {
    assets.Instantiate("Prefabs/BadLooks");
    std::string all;
    // The errors are joined into one text, so the checks depend neither on their order nor on
    // which entry holds which detail.
    for (const bt::DataError& error : assets.Errors()) all += error.ToString() + "\n";
    EXPECT_NE(all.find("unknown field \"colour\""), std::string::npos) << all;
    EXPECT_NE(all.find("Materials/Broken"), std::string::npos) << all;
    EXPECT_NE(all.find("missing asset \"Materials/Missing\""), std::string::npos) << all;
    EXPECT_NE(all.find("MaterialHolder.look"), std::string::npos) << all;
    EXPECT_NE(all.find("Material.texture: \"Pictures/Nowhere\""), std::string::npos) << all;
}

TEST_F(DataAssetTest, CheckAllLeavesTheFilesOfADataFolderToTheTemplatesThatNameThem) {
    // Without this, files in the folder could be taken for object templates. Their faults are
    // still found through the template that names them, so each error must point to BadLooks.json.
    bt::AssetDatabase::AddDataFolder<bt::Material>("Materials");
    std::vector<bt::DataError> errors = assets.CheckAll();
    // Fatal, since the loop below would pass without checking anything if the list were empty.
    ASSERT_FALSE(errors.empty()) << "the bad looks are still found";
    for (const bt::DataError& error : errors)
        EXPECT_NE(error.file.find("/Prefabs/BadLooks.json"), std::string::npos)
            << "a material is not checked as an object tree: " << error.ToString();
}

TEST_F(DataAssetTest, ARendererEditsItsOwnCopyOfASharedMaterialUntilTheNextSwap) {
    bt::GameObject* painted = assets.Instantiate("Prefabs/Painted");
    const bt::MaterialRef shared = painted->GetComponent<MaterialHolder>()->look;
    auto& belt = world.CreateObject("Belt").AddComponent<bt::Renderer>();
    auto& other = world.CreateObject("Other").AddComponent<bt::Renderer>();
    belt.SetMaterial(shared);
    other.SetMaterial(shared);

    // The first call makes the copy and the second must return the same one: two steps of -0.1 add
    // up to -0.2. A fresh copy per call would stop at -0.1.
    belt.OwnMaterial().textureOffset.y -= 0.1f;
    belt.OwnMaterial().textureOffset.y -= 0.1f;
    EXPECT_FLOAT_EQ(belt.GetMaterial()->textureOffset.y, -0.2f) << "one copy, kept";
    EXPECT_FLOAT_EQ(shared->textureOffset.y, 0.0f) << "the shared material is untouched";
    // A renderer that did not ask for its own material still returns the shared object itself, not
    // an equal copy.
    EXPECT_EQ(other.GetMaterial(), shared.get());
    EXPECT_EQ(belt.GetMaterial()->texture, "Pictures/Grain") << "the copy keeps the rest of the look";

    // Setting the material that is already in use still discards the private copy, so the offset
    // starts from the shared 0 again and not from -0.2.
    belt.SetMaterial(shared);
    EXPECT_FLOAT_EQ(belt.OwnMaterial().textureOffset.y, 0.0f) << "a swap starts a fresh copy";
    bt::Renderer& bare = world.CreateObject("Bare").AddComponent<bt::Renderer>();
    // With no material set there is nothing to copy, and the renderer's own material is plain
    // white.
    EXPECT_EQ(bare.OwnMaterial().color, bt::Color::White());
}

}  // namespace
