/*
 * Checks how game code finds classes and enum values by their registration, and how it makes
 * objects from what it finds. Before each test the fixture enters small classes and an enum into
 * the process-wide TypeRegistry, and the tests then query them through AttributeHelp,
 * ReflectionHelp and DLLExtend. The order of registration is part of the expected results, since
 * both the marker list and the search by text follow it. Because the registry outlives a test,
 * registering the same classes again must not list them twice.
 */
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "framework/AttributeHelp.h"
#include "framework/DLLExtend.h"
#include "framework/ReflectionHelp.h"
#include "framework/RemarkAttribute.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/core/Component.h"

// An engine class, to show that the game's lookups never pick one.
namespace bt {
// It is registered before the other Zq classes, so a search that did not leave out engine classes
// would return it for "Zq".
class ZqEngineCapacity {};
}  // namespace bt

namespace {

struct PanelMark {
    std::string path;
};
struct OtherMark {};

// The pure virtual Open makes this the case of a class that cannot be created. The id set by each
// constructor tells the tests which class was really made.
class CatBase {
public:
    virtual ~CatBase() = default;
    virtual void Open() = 0;
    std::string id = "base";
};
class CatPanelA : public CatBase {
public:
    CatPanelA() { id = "A"; }
    void Open() override {}
};
class CatPanelB : public CatBase {
public:
    CatPanelB() { id = "B"; }
    void Open() override {}
};
// Registered without a marker of its own, to show that the one on CatPanelA is not passed down.
class CatChild : public CatPanelA {};
// Carries the marker but is registered as internal, which must be enough to keep it out of the
// list.
class CatHidden : public CatBase {
public:
    void Open() override {}
};
class CatOther : public CatBase {
public:
    void Open() override {}
};
// CatBase is the second base here, so seeing a CatMixed as a CatBase moves the pointer.
class CatPadding {
public:
    virtual ~CatPadding() = default;
    std::string padding = "padding";
};
class CatMixed : public CatPadding, public CatBase {
public:
    CatMixed() { id = "mixed"; }
    void Open() override {}
};
// Registered with no base, for the case of a class that exists but cannot be seen as a CatBase.
class CatStone {};
// Components may be listed by their marker, but the creating functions must refuse to make them as
// plain objects.
class CatPanelComponent : public bt::Component {};

class ZqShovelCapacity {};
class ZqAsphaltCapacity {};

enum class CatWin { None, Main, Pause };

void RegisterCatalogueFixtures() {
    bt::TypeRegistry& types = bt::TypeRegistry::Global();
    types.Add<bt::ZqEngineCapacity>();
    types.Add<CatBase>();
    // CatPanelB goes in before CatPanelA on purpose for the list test: a result sorted by name
    // would come out the other way round.
    types.Add<CatPanelB>().Base<CatBase>().Mark("PanelMark", PanelMark{"b"});
    types.Add<CatPanelA>().Base<CatBase>().Mark("PanelMark", PanelMark{"a"});
    types.Add<CatChild>().Base<CatPanelA>();
    types.Add<CatHidden>().Base<CatBase>().Internal().Mark("PanelMark", PanelMark{"hidden"});
    types.Add<CatOther>().Base<CatBase>().Mark("OtherMark", OtherMark{});
    types.Add<CatPanelComponent>().Mark("PanelMark", PanelMark{"component"});
    types.Add<CatMixed>().Base<CatBase>();
    types.Add<CatStone>();
    types.Add<ZqShovelCapacity>();
    types.Add<ZqAsphaltCapacity>();
    // None stays without a marker, which gives the test a declared value that has no attribute.
    bt::EnumInfo<CatWin>::Register("CatWin", {{"None", CatWin::None},
                                              {"Main", CatWin::Main, {{"RemarkAttribute", RemarkAttribute("主界面")}}},
                                              {"Pause", CatWin::Pause, {{"RemarkAttribute", RemarkAttribute("暂停界面")}}}});
}

// Several tests dereference the result at once, so pass only names registered above.
const bt::TypeInfo* Type(std::string_view name) { return bt::TypeRegistry::Global().Find(name); }

class CatalogueTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterCatalogueFixtures(); }
};

TEST_F(CatalogueTest, HandleListsPublicClassesMarkedThemselvesInRegistrationOrder) {
    std::vector<std::string> names;
    for (const bt::TypeInfo* type : AttributeHelp<PanelMark>::Handle()) names.push_back(type->shortName);
    EXPECT_EQ(names, (std::vector<std::string>{"CatPanelB", "CatPanelA", "CatPanelComponent"}))
        << "CatChild only inherits the marker, CatHidden is internal";

    // The size is asserted first, as the next line reads element 0.
    ASSERT_EQ(AttributeHelp<OtherMark>::Handle().size(), 1u);
    EXPECT_EQ(AttributeHelp<OtherMark>::Handle()[0]->shortName, "CatOther");
}

TEST_F(CatalogueTest, AnAttributeIsRecognisedByTheTypeOfItsValue) {
    struct Case {
        const char* what;
        std::vector<bt::Marker> markers;
        bool mine;
    };
    // The third row has the right name but an empty value and must not match, and the fourth shows
    // that the position in the list does not matter.
    const std::vector<Case> cases = {
        {"no markers", {}, false},
        {"another attribute", {{"OtherMark", OtherMark{}}}, false},
        {"the name without a value", {{"PanelMark", {}}}, false},
        {"behind another one", {{"OtherMark", OtherMark{}}, {"PanelMark", PanelMark{"x"}}}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(AttributeHelp<PanelMark>::IsMyAttribute(c.markers), c.mine) << c.what;
}

TEST_F(CatalogueTest, OfGivesTheAttributeAttachedToTheClassItself) {
    ASSERT_NE(AttributeHelp<PanelMark>::Of(*Type("CatPanelA")), nullptr);
    EXPECT_EQ(AttributeHelp<PanelMark>::Of(*Type("CatPanelA"))->path, "a");
    // CatChild derives from a marked class and still gives nothing, while CatOther has a marker,
    // but of another type.
    EXPECT_EQ(AttributeHelp<PanelMark>::Of(*Type("CatChild")), nullptr);
    EXPECT_EQ(AttributeHelp<PanelMark>::Of(*Type("CatOther")), nullptr);
}

TEST_F(CatalogueTest, Type2ObjMakesPlainClassesOnly) {
    std::shared_ptr<void> made = AttributeHelp<PanelMark>::Type2Obj(Type("CatPanelA"));
    ASSERT_NE(made, nullptr);
    // The result is a shared_ptr<void>, so the cast must name exactly the class that was made; a
    // cast to one of its bases would not adjust the address.
    EXPECT_EQ(static_cast<CatPanelA*>(made.get())->id, "A");

    EXPECT_EQ(AttributeHelp<PanelMark>::Type2Obj(Type("CatBase")), nullptr) << "abstract";
    EXPECT_EQ(AttributeHelp<PanelMark>::Type2Obj(Type("CatPanelComponent")), nullptr) << "a component";
    EXPECT_EQ(AttributeHelp<PanelMark>::Type2Obj(nullptr), nullptr);
}

TEST_F(CatalogueTest, GetAttributeReadsTheMarkerOfTheEnumValue) {
    std::ostringstream out;
    // Messages go to std::cout, so its buffer is swapped for a local one during the lookups.
    std::streambuf* saved = std::cout.rdbuf(out.rdbuf());
    const RemarkAttribute* main = AttributeHelp<RemarkAttribute>::GetAttribute(CatWin::Main);
    const RemarkAttribute* none = AttributeHelp<RemarkAttribute>::GetAttribute(CatWin::None);
    // The text is copied before the undeclared value is looked up, which separates the lookups
    // that must stay silent from the one that must complain.
    const std::string quietOutput = out.str();
    const RemarkAttribute* undeclared = AttributeHelp<RemarkAttribute>::GetAttribute(static_cast<CatWin>(42));
    const PanelMark* wrongKind = AttributeHelp<PanelMark>::GetAttribute(CatWin::Pause);
    // The buffer is put back before the first assertion: a failing ASSERT leaves the function, and
    // std::cout would keep pointing into a destroyed stream.
    std::cout.rdbuf(saved);

    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->Remark, "主界面");
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(wrongKind, nullptr);
    EXPECT_EQ(quietOutput, "") << "a value without the attribute is not a failure";
    EXPECT_EQ(undeclared, nullptr);
    EXPECT_NE(out.str().find("42 is not a declared value of"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("CatWin"), std::string::npos) << out.str();
}

TEST_F(CatalogueTest, CreateInstanceGivesTheObjectSeenAsTheWantedBase) {
    std::shared_ptr<CatBase> panel = ReflectionHelp::CreateInstance<CatBase>(Type("CatPanelB"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->id, "B");

    std::shared_ptr<CatBase> mixed = ReflectionHelp::CreateInstance<CatBase>(Type("CatMixed"));
    ASSERT_NE(mixed, nullptr);
    EXPECT_EQ(mixed->id, "mixed") << "the pointer must be moved to the second base";
    // The cast back to the full class shows that the pointer really leads to the CatBase part of a
    // CatMixed.
    EXPECT_NE(dynamic_cast<CatMixed*>(mixed.get()), nullptr);
}

TEST_F(CatalogueTest, CreateInstanceGivesNothingForClassesItCannotMakeAsT) {
    struct Case {
        const char* what;
        const bt::TypeInfo* type;
    };
    const Case cases[] = {
        {"abstract", Type("CatBase")},
        {"a component", Type("CatPanelComponent")},
        {"not a CatBase", Type("CatStone")},
        {"no class", nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(ReflectionHelp::CreateInstance<CatBase>(c.type), nullptr) << c.what;
    // Both classes share CatBase, but that does not make a CatPanelB a CatPanelA.
    EXPECT_EQ(ReflectionHelp::CreateInstance<CatPanelA>(Type("CatPanelB")), nullptr) << "a sibling";
}

TEST_F(CatalogueTest, GetConfigTypeByAssembleyFindsTheFirstGameClassContainingTheText) {
    struct Case {
        const char* text;
        const char* expected;  // short name, or nullptr for nothing
    };
    // "AsphaltCap" matches as part of a name, and "Zq" fits several classes, of which the first
    // registered game class wins. The lower-case text finds nothing because case counts, and
    // "ZqEngine" fits only the engine's class.
    const Case cases[] = {
        {"ZqShovelCapacity", "ZqShovelCapacity"},
        {"AsphaltCap", "ZqAsphaltCapacity"},
        {"Zq", "ZqShovelCapacity"},
        {"zqshovelcapacity", nullptr},
        {"ZqNone", nullptr},
        {"ZqEngine", nullptr},
    };
    for (const Case& c : cases) {
        const bt::TypeInfo* found = DLLExtend::GetConfigTypeByAssembley(c.text);
        // Rows that expect nothing end here, since a null name cannot be compared with a string.
        if (!c.expected) {
            EXPECT_EQ(found, nullptr) << c.text;
            continue;
        }
        ASSERT_NE(found, nullptr) << c.text;
        EXPECT_EQ(found->shortName, c.expected) << c.text;
    }
}

}  // namespace
