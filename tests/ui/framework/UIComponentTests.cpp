/*
 * Exercises a UI panel's life: Awake obtains a scene object and binds the panel's marked fields to
 * components in it, Show and Hide switch that object and call hooks, and Destory removes it. Awake
 * builds the object from a template whose path comes from the panel's entry in UIDataManager, so a
 * panel is registered first unless it is given a scene object. Template and binding errors are
 * logged, and the tests compare the exact lines.
 */
#include <memory>
#include <string>
#include <vector>

#include "tests/ui/framework/UiFrameworkWorld.h"
#include "ui/framework/UIDataManager.h"

namespace UiFrameworkTests {
namespace {

using ZOLVEK::Manager::UIDataManager;
using ZOLVEK::UIFramework::WinData;
using ZOLVEK::UIFramework::WinEnum;
using ZOLVEK::UIFramework::WinType;

class UIComponentTest : public UiFrameworkWorld {
protected:
    // The registry is what finds the UI root, and it exists before any panel is built.
    void SetUp() override {
        UiFrameworkWorld::SetUp();
        Manager();
    }

    // A panel made by hand, with the window data the registry would give it.
    template <typename T>
    std::shared_ptr<T> Registered(std::string path) {
        auto panel = std::make_shared<T>();
        UIDataManager::Instance()->Register(panel.get(),
                                            WinData(WinEnum::Test, std::move(path), WinType::Normal));
        return panel;
    }
    bt::GameObject& Child(const UIComponent& panel, const char* path) {
        // The path is relative to the panel's root. It must exist, and the panel must have its
        // scene object, because neither pointer is checked.
        return panel.sceneNode()->Find(path)->Owner();
    }
};

TEST_F(UIComponentTest, AwakeBuildsTheTemplateUnderTheUiRootKeepingItsLocalPose) {
    auto shop = Registered<ShopPanel>("UI/Shop");
    shop->Awake();

    ASSERT_TRUE(shop->sceneObject);
    EXPECT_EQ(shop->sceneObject->Name(), "Shop");
    EXPECT_EQ(shop->sceneNode(), &shop->sceneObject->GetTransform());
    EXPECT_EQ(shop->sceneNode()->Parent(), &uiRoot->GetTransform());
    EXPECT_EQ(shop->sceneNode()->LocalPosition(), (bt::Vector3{0, 40, 0}));
    EXPECT_EQ(shop->sceneNode()->LocalScale(), (bt::Vector3{0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(shop->sceneNode()->Position(), (bt::Vector3{400, 340, 0}));
    EXPECT_TRUE(Lines(bt::LogLevel::Error).empty());
}

TEST_F(UIComponentTest, EachMarkedFieldTakesItsComponentFromItsPathAndTheRestAreLeftAlone) {
    auto shop = Registered<ShopPanel>("UI/Shop");
    bt::GameObject& elsewhere = world.CreateObject("Elsewhere");
    bt::Image& otherImage = elsewhere.AddComponent<bt::Image>();
    // This field is not bound by path, so the value set before Awake must survive it.
    shop->icon = otherImage;

    shop->Awake();

    ASSERT_TRUE(shop->sceneObject);
    bt::GameObject& title = Child(*shop, "Title");
    EXPECT_EQ(shop->frame.Get(), shop->sceneObject->GetComponent<bt::RectLayout>())
        << "the empty path is the root";
    EXPECT_EQ(shop->title.Get(), title.GetComponent<bt::TextLabel>());
    EXPECT_EQ(shop->titleAnimation.Get(), title.GetComponent<bt::TextAnimationPlayer>())
        << "a second field on one path";
    EXPECT_EQ(shop->buyButton.Get(), Child(*shop, "Body/Buy").GetComponent<bt::Button>());
    EXPECT_EQ(shop->icon.Get(), &otherImage);
    // Two null pointers would also compare equal above, so these lines make sure that something
    // was really found.
    EXPECT_NE(shop->title.Get(), nullptr);
    EXPECT_NE(shop->titleAnimation.Get(), nullptr);
}

TEST_F(UIComponentTest, MatchableControlsGiveTheirRectanglesInFieldOrderOncePerBinding) {
    auto shop = Registered<ShopPanel>("UI/Shop");
    shop->Awake();
    // The frame's rectangle comes first, then the buy button's. The title is bound as well but
    // adds none.
    const std::vector<bt::Handle<bt::RectLayout>> expected = {
        shop->sceneObject->GetComponent<bt::RectLayout>(),
        Child(*shop, "Body/Buy").GetComponent<bt::RectLayout>()};
    EXPECT_EQ(shop->MatchableList, expected);

    // The scene object is already set, so this call only binds again. If the list were not
    // cleared, it would hold four entries instead of two.
    shop->Awake();
    EXPECT_EQ(shop->MatchableList, expected) << "binding again starts a fresh list";
    EXPECT_EQ(uiRoot->GetTransform().ChildCount(), 1) << "an existing scene object is not built again";
}

TEST_F(UIComponentTest, TemplateErrorsNameClassFieldAndPathAndBindingGoesOn) {
    auto faulty = Registered<FaultyPanel>("UI/Shop");
    faulty->Awake();

    // A missing child is reported relative to the template, while a missing component or rectangle
    // is reported with the full scene path of the object that was found.
    const std::vector<std::string> expected = {
        "UI: FaultyPanel.missingChild: template \"Shop\" has no child \"Body/Nowhere\"",
        "UI: FaultyPanel.missingComponent: \"[UI]/Shop/Body\" has no InputField",
        "UI: FaultyPanel.fx: \"[UI]/Shop/Body/Fx\" is matchable but has no RectLayout",
    };
    EXPECT_EQ(Lines(bt::LogLevel::Error), expected);
    EXPECT_FALSE(faulty->missingChild);
    EXPECT_FALSE(faulty->missingComponent);
    EXPECT_EQ(faulty->title.Get(), Child(*faulty, "Title").GetComponent<bt::TextLabel>());
    // The missing rectangle does not stop fx from being bound; it only keeps it out of
    // MatchableList.
    EXPECT_EQ(faulty->fx.Get(), Child(*faulty, "Body/Fx").GetComponent<bt::ParticleEffect>());
    EXPECT_EQ(faulty->buyButton.Get(), Child(*faulty, "Body/Buy").GetComponent<bt::Button>());
    EXPECT_TRUE(faulty->MatchableList.empty());
}

TEST_F(UIComponentTest, AGivenSceneObjectIsOnlyBoundAndNeedsNoWindowData) {
    bt::GameObject& badge = world.CreateObject("Badge");
    bt::TextLabel& label = badge.AddComponent<bt::TextLabel>();
    BadgePanel panel;
    // Setting the object before Awake makes both the window data and the template unnecessary, so
    // an unregistered panel logs nothing.
    panel.sceneObject = badge;

    panel.Awake();

    EXPECT_EQ(panel.label.Get(), &label);
    EXPECT_EQ(badge.GetTransform().Parent(), nullptr) << "left where its owner put it";
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(UIComponentTest, APanelWhoseTemplateCannotBeHadStaysWithoutSceneObject) {
    struct Case {
        const char* what;
        bool registered;
        const char* path;
        std::vector<std::string> errors;
    };
    // A registered panel with an unknown path gives one error, the failed build. Without window
    // data the failed lookup is logged before it, which makes two.
    const Case cases[] = {
        {"missing template",
         true,
         "UI/Nowhere",
         {"UI: no template \"UI/Nowhere\" to build UiFrameworkTests::ShopPanel from; it has no scene "
          "object"}},
        {"no window data",
         false,
         "",
         {"ComMap dont contain UiFrameworkTests::ShopPanel",
          "UI: no template \"\" to build UiFrameworkTests::ShopPanel from; it has no scene object"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        auto shop = c.registered ? Registered<ShopPanel>(c.path) : std::make_shared<ShopPanel>();
        shop->Awake();
        // Neither call has a scene object to switch, yet each still runs its hook once.
        shop->Show();
        shop->Hide();

        EXPECT_EQ(Lines(bt::LogLevel::Error), c.errors);
        EXPECT_FALSE(shop->sceneObject);
        EXPECT_EQ(shop->sceneNode(), nullptr);
        EXPECT_FALSE(shop->title);
        EXPECT_EQ(shop->entered, 1);
        EXPECT_EQ(shop->exited, 1);
        // The data is keyed by the panel's address, which the next case's panel may reuse.
        if (c.registered) UIDataManager::Instance()->Remove(shop.get());
    }
    EXPECT_EQ(uiRoot->GetTransform().ChildCount(), 0);
}

TEST_F(UIComponentTest, AClassTheCatalogueCannotWalkIsLeftUnboundWithAnError) {
    // Both panels are given this one instance, so neither needs a template and only the catalogue
    // errors are logged.
    bt::GameObject& made = *assets.Instantiate("UI/Shop");
    UnchainedPanel unchained;
    StrayPanel stray;
    unchained.sceneObject = made;
    stray.sceneObject = made;

    unchained.Awake();
    stray.Awake();

    EXPECT_FALSE(unchained.title) << "its base would have been skipped without a word";
    const std::vector<std::string> expected = {
        "UI: UiFrameworkTests::UnchainedPanel is not in the catalogue as a UIComponent; its controls stay "
        "unbound",
        "UI: UiFrameworkTests::StrayPanel is not in the catalogue as a UIComponent; its "
        "controls stay unbound",
    };
    EXPECT_EQ(Lines(bt::LogLevel::Error), expected);
}

TEST_F(UIComponentTest, ShowAndHideSwitchTheSceneObjectAndCallTheirHooksEveryTime) {
    auto shop = Registered<ShopPanel>("UI/Shop");
    shop->Awake();

    shop->Hide();
    // The object is already inactive, yet the hook runs again: exited counts calls, not changes of
    // state.
    shop->Hide();
    EXPECT_FALSE(shop->sceneObject->ActiveSelf());
    shop->Show();
    EXPECT_TRUE(shop->sceneObject->ActiveSelf());
    EXPECT_EQ(shop->exited, 2);
    EXPECT_EQ(shop->entered, 1);
}

TEST_F(UIComponentTest, DestoryRemovesTheSceneObjectAtOnce) {
    auto shop = Registered<ShopPanel>("UI/Shop");
    shop->Awake();
    // Counted after Awake, so the built panel is included: Shop, Title, Body, Buy and Fx are the
    // five objects that go.
    const int objects = world.ObjectCount();

    shop->Destory();

    // No frame is run before these checks, so the object and the handles into it must be empty as
    // soon as Destory returns.
    EXPECT_FALSE(shop->sceneObject);
    EXPECT_FALSE(shop->title);
    EXPECT_EQ(world.ObjectCount(), objects - 5);
    EXPECT_EQ(uiRoot->GetTransform().ChildCount(), 0);
    // A second call with nothing left to destroy must be accepted, and Show must still run its
    // hook afterwards.
    shop->Destory();
    shop->Show();
    EXPECT_EQ(shop->entered, 1) << "an empty panel still answers";
}

}  // namespace
}  // namespace UiFrameworkTests
