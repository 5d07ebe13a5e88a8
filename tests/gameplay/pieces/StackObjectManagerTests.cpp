/*
 * Checks the factory that hands out pieces by type: which template answers for a type, where a new
 * piece is placed, how pieces are reused, and what is reported for a bad list or request. The
 * factory builds a map from type to template out of its list, and both GetCollectableObject and
 * GetCollectableObjectCostRoom are answered per type. A good list is used for the normal cases. A
 * second, deliberately odd list shows that bad entries are reported and left out while the others
 * still work.
 */
#include "gameplay/pieces/StackObjectManager.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/assets/TypeRegistry.h"
#include "tests/gameplay/PiecesWorld.h"
#include "tests/platform/math/MathTestSupport.h"

namespace {

// A type, the registered short name of its class, and the units of room that one such piece takes
// in a container.
struct TemplateCase {
    StackObjectType type;
    std::string_view pieceClass;
    int room;
};

// Names each case after its class. gtest needs these names unique and free of spaces or
// punctuation.
std::string TemplateCaseName(const testing::TestParamInfo<TemplateCase>& info) {
    return std::string(info.param.pieceClass);
}

class FactoryTypeTest : public PieceTest, public testing::WithParamInterface<TemplateCase> {};

TEST_P(FactoryTypeTest, HandsOutThePieceOfTheTypesTemplatePlacedAndAnswersItsRoom) {
    const TemplateCase& expected = GetParam();
    StackObjectManager& factory = *StackObjectManager::Instance();
    // Asked before the test takes a piece, so the answer must not depend on one having been handed
    // out.
    EXPECT_EQ(factory.GetCollectableObjectCostRoom(expected.type), expected.room);

    // A place away from the origin and a quarter turn about y, so a factory that ignored either
    // argument would fail.
    const bt::Quaternion turn = bt::Quaternion::Euler(0, 90, 0);
    CollectableObjectBase* piece = factory.GetCollectableObject(expected.type, {3, 1, -2}, turn);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(bt::TypeRegistry::Global().Of(*piece)->shortName, expected.pieceClass);
    // Class and type are checked separately, since a template could have the right class and still
    // carry another type in its field.
    EXPECT_EQ(piece->stackObjectType, expected.type);
    EXPECT_TRUE(bt::Near(piece->GetTransform().Position(), bt::Vector3{3, 1, -2}));
    EXPECT_TRUE(bt::Near(piece->GetTransform().Rotation(), turn));
    EXPECT_TRUE(Errors().empty());
}

INSTANTIATE_TEST_SUITE_P(Templates, FactoryTypeTest,
                         testing::Values(TemplateCase{StackObjectType::Sand, "SandSmall", 3},
                                         TemplateCase{StackObjectType::StoneMiddle, "StoneMiddle", 2},
                                         TemplateCase{StackObjectType::StoneSmall, "StoneSmall", 4},
                                         TemplateCase{StackObjectType::Asphalt, "Asphalt", 10},
                                         TemplateCase{StackObjectType::Money, "Dollar", 1},
                                         TemplateCase{StackObjectType::SandBig, "SandBig", 1}),
                         TemplateCaseName);

TEST_F(PieceTest, ARecycledPieceIsParkedInItsPoolAndHandedOutAgain) {
    StackObjectManager& factory = *StackObjectManager::Instance();
    CollectableObjectBase* piece = factory.GetCollectableObject(StackObjectType::Sand);
    factory.RecycleCollectableObject(piece);
    EXPECT_TRUE(InPool(*piece));
    // The same pointer means the parked piece was reused. It must also be active again, because
    // parking puts it out of use.
    EXPECT_EQ(factory.GetCollectableObject(StackObjectType::Sand), piece);
    EXPECT_TRUE(piece->GetGameObject().ActiveSelf());
}

// A factory whose list has a second SandBig template, a template without a piece and a null entry.
class OddFactoryTest : public PiecesWorld {
protected:
    void SetUp() override {
        PiecesWorld::SetUp();
        factory = &LoadFactory("Prefabs/OddFactory");
    }
    // Looks for part of a message in any logged error, so these tests depend neither on the order
    // of the errors nor on what surrounds the text.
    bool Logged(std::string_view fragment) const {
        for (const std::string& line : Errors())
            if (line.find(fragment) != std::string::npos) return true;
        return false;
    }

    StackObjectManager* factory = nullptr;
};

TEST_F(OddFactoryTest, ASecondTemplateOfATypeIsRefusedAndTheFirstKept) {
    EXPECT_TRUE(Logged("StackObjectManager on \"[StackObjectManager]\": collectableObjectBases[1] "
                       "(\"Prefabs/OtherSandBig\") is a second template of StackObjectType SandBig after "
                       "\"Prefabs/SandBig\"; it is left out"));
    // The map keeps one template per type and the first in the list wins, so the order of the list
    // matters. The object's name tells the two templates apart.
    EXPECT_EQ(factory->GetCollectableObjectCostRoom(StackObjectType::SandBig), 1);
    EXPECT_EQ(factory->GetCollectableObject(StackObjectType::SandBig)->GetGameObject().Name(), "SandBig");
}

TEST_F(OddFactoryTest, EntriesThatGiveNoPieceAreReportedAndTheRestServes) {
    EXPECT_TRUE(Logged("collectableObjectBases[2] (\"Prefabs/Rock\") has no CollectableObjectBase on its root"));
    EXPECT_TRUE(Logged("collectableObjectBases[3] (\"\") is no template that loads"));
    // Entries 1 to 3 give nothing: a repeated type, a root without a piece, and no template.
    // SandBig and Asphalt remain.
    EXPECT_EQ(factory->collectableObjectMap.size(), 2u);
    EXPECT_NE(factory->GetCollectableObject(StackObjectType::Asphalt), nullptr);
}

TEST_F(OddFactoryTest, ARequestForATypeWithoutATemplateIsReportedAndGetsNothing) {
    // Loading the odd list has already logged errors. They are cleared so that the exact
    // comparison below sees only those of the two requests.
    log.Clear();
    // A caller has to expect null here, and a cost of 0 for an unknown type. Each request adds one
    // error that names its own method, in the order of the calls.
    EXPECT_EQ(factory->GetCollectableObject(StackObjectType::StoneMiddle, {1, 0, 0}, bt::Quaternion::Identity()), nullptr);
    EXPECT_EQ(factory->GetCollectableObjectCostRoom(StackObjectType::Money), 0);
    EXPECT_EQ(Errors(), (std::vector<std::string>{
                            "<color=#FF0000>StackObjectManager.GetCollectableObject: no template of "
                            "StackObjectType StoneMiddle</color>",
                            "<color=#FF0000>StackObjectManager.GetCollectableObjectCostRoom: no template of "
                            "StackObjectType Money</color>"}));
}

}  // namespace
