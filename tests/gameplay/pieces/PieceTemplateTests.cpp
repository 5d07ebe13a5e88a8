// The game's own piece templates and the factory of the game scene.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "gameplay/pieces/PhysicsObject.h"
#include "gameplay/pieces/StackObjectManager.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/geometry/Primitive.h"
#include "tests/gameplay/PiecesWorld.h"

namespace {

// One type of the factory and the registered short name of the class its template must have. The
// name also labels the test case.
struct GamePiece {
    StackObjectType type;
    std::string_view pieceClass;
};

// gtest allows only letters, digits and underscores in a case name and wants each one unique. The
// class names in the list below meet both.
std::string CaseName(const testing::TestParamInfo<GamePiece>& info) { return std::string(info.param.pieceClass); }

// The game's assets, and a factory made from the list on the game scene's "[StackObjectManager]".
class GamePieceTest : public PiecesWorld, public testing::WithParamInterface<GamePiece> {
protected:
    // The game's assets become the current database before the factory is made. The holder stays
    // inactive while its list is filled, so the factory starts with all its templates present and
    // not with an empty list.
    void SetUp() override {
        PiecesWorld::SetUp();
        bt::AssetDatabase::SetCurrent(&gameAssets);
        bt::GameObject& holder = world.CreateObject("[StackObjectManager]");
        holder.SetActive(false);
        auto& factory = holder.AddComponent<StackObjectManager>();
        for (const std::string& path : SceneList())
            factory.collectableObjectBases.push_back({path, gameAssets.LoadTemplate(path)});
        holder.SetActive(true);
    }

    // Reads the scene's raw data without building the scene. It looks only at the direct children
    // of the root and takes the list from the object's first component, so the factory must stay
    // first there. If the object is not found the list is empty, and each case then fails on a
    // missing piece.
    std::vector<std::string> SceneList() {
        std::vector<std::string> paths;
        for (const auto& child : gameAssets.LoadTemplate("scenes/Game")->root["children"]) {
            if (child.value("name", "") != "[StackObjectManager]") continue;
            for (const auto& path : child["components"][0]["fields"]["collectableObjectBases"])
                paths.push_back(path.get<std::string>());
        }
        return paths;
    }

    // Counts primitives on the direct children of the model only. One on the model itself or
    // deeper down does not count.
    static int Primitives(bt::GameObject& model) {
        std::vector<bt::Primitive*> found;
        for (bt::Transform* part : model.GetTransform().Children()) part->Owner().GetComponents(found);
        return static_cast<int>(found.size());
    }

    // Separate from the fixture's own assets, which is why the test asks for the errors of both.
    bt::AssetDatabase gameAssets{BLACKTOP_SOURCE_DIR "/assets"};
};

TEST_P(GamePieceTest, LoadsCleanWithTheClassOfItsTypeAndAModelOfPrimitives) {
    CollectableObjectBase* piece = StackObjectManager::Instance()->GetCollectableObject(GetParam().type);
    ASSERT_NE(piece, nullptr);
    // The registry is asked for the class of the object itself, so a template built on a wrong
    // subclass fails even though the pointer type is the same.
    EXPECT_EQ(bt::TypeRegistry::Global().Of(*piece)->shortName, GetParam().pieceClass);
    EXPECT_TRUE(gameAssets.Errors().empty());
    EXPECT_TRUE(Errors().empty());
    // An ASSERT, because the lines after it follow these references.
    ASSERT_TRUE(piece->render && piece->renderCollider && piece->selfRigid && piece->selfCollider);
    // The piece's own collider only detects touches, while the model's is the solid one. With the
    // two swapped, a loose piece would fall through the ground and could not be picked up by
    // touch.
    EXPECT_TRUE(piece->selfCollider->isTrigger);
    EXPECT_FALSE(piece->renderCollider->isTrigger);

    // Chunks carry several models and show one at a time, so each model is checked. Other pieces
    // have just the one in render.
    auto* chunk = dynamic_cast<PhysicsObject*>(piece);
    if (!chunk) {
        EXPECT_GE(Primitives(*piece->render), 2);
        return;
    }
    EXPECT_GE(chunk->renderObjects.size(), 2u);
    EXPECT_LE(chunk->renderObjects.size(), 3u);
    for (const auto& model : chunk->renderObjects) {
        ASSERT_TRUE(model);
        EXPECT_NE(model->GetComponent<bt::Collider>(), nullptr);
        EXPECT_GE(Primitives(*model), 2);
    }
}

// One case per type, shown in test output as for example Scene/GamePieceTest with the ending
// SandSmall.
INSTANTIATE_TEST_SUITE_P(Scene, GamePieceTest,
                         testing::Values(GamePiece{StackObjectType::Sand, "SandSmall"},
                                         GamePiece{StackObjectType::StoneMiddle, "StoneMiddle"},
                                         GamePiece{StackObjectType::StoneSmall, "StoneSmall"},
                                         GamePiece{StackObjectType::Asphalt, "Asphalt"},
                                         GamePiece{StackObjectType::Money, "Dollar"},
                                         GamePiece{StackObjectType::SandBig, "SandBig"}),
                         CaseName);

}  // namespace
