#include <vector>

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTypes.h"
#include "tests/fixtures/TestWorld.h"

namespace {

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
    }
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
    ASSERT_EQ(holder->looks.size(), 2u);
    EXPECT_EQ(holder->looks[0], holder->look) << "one file, one shared material";
    EXPECT_EQ(holder->looks[1], nullptr);

    bt::GameObject* second = assets.Instantiate("Prefabs/Painted");
    EXPECT_EQ(second->GetComponent<MaterialHolder>()->look, holder->look);
    EXPECT_EQ(bt::TypeRegistry::Global().Of<MaterialHolder>()->WriteFields(holder)["look"], "Materials/Sand")
        << "written back as its asset path";
}

TEST_F(DataAssetTest, ABadOrMissingMaterialIsReportedWithTheFileAndField) {
    assets.Instantiate("Prefabs/BadLooks");
    std::string all;
    for (const bt::DataError& error : assets.Errors()) all += error.ToString() + "\n";
    EXPECT_NE(all.find("unknown field \"colour\""), std::string::npos) << all;
    EXPECT_NE(all.find("Materials/Broken"), std::string::npos) << all;
    EXPECT_NE(all.find("missing asset \"Materials/Missing\""), std::string::npos) << all;
    EXPECT_NE(all.find("MaterialHolder.look"), std::string::npos) << all;
}

}  // namespace
