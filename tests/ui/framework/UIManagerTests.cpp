/*
 * Drives UIManager from an empty registry to built panels, then checks lookup, adding, destroying
 * and deferred actions, along with the static lookups of UI. Many cases call Initialize first,
 * which builds the marked classes that UiFrameworkWorld registers, and then read UIMap, the
 * recorded awakenings or the log. Cases that compare the whole log after building clear it first,
 * so that lines from Initialize do not count. An extra panel class or a missing root has to be
 * arranged before Initialize runs.
 */
#include <memory>
#include <string>
#include <vector>

#include "framework/Extend.h"
#include "framework/Manager/IUserInterface.h"
#include "platform/camera/Camera.h"
#include "tests/ui/framework/UiFrameworkWorld.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIDataManager.h"

namespace UiFrameworkTests {

// Shares the short name, and so the registry key, of the registered ShopPanel.
namespace Other {
class ShopPanel : public UIComponent {};
}  // namespace Other

// Not in the type registry, so Initialize does not build it and its key stays absent from UIMap.
class MissingPanel : public UIComponent {};

namespace {

using ZOLVEK::Manager::UIDataManager;
using ZOLVEK::UIFramework::UI;

// The manager's info messages carry colour markup, so an expected text has to go through the same
// helper to compare equal.
std::string Red(const std::string& text) {
    return Extend::Colorful(text, bt::Color::Red());
}

class UIManagerTest : public UiFrameworkWorld {
protected:
    // What a second AddUI of the same template would bring.
    std::shared_ptr<ShopPanel> AnotherShop() {
        auto shop = std::make_shared<ShopPanel>();
        // AddUI takes the key from the scene object, so a panel made by hand needs one before it
        // can collide with the first shop.
        shop->sceneObject = assets.Instantiate("UI/Shop");
        return shop;
    }
};

TEST_F(UIManagerTest, InitializeBuildsTheMarkedClassesInTheirMarkedOrderEachSeeingThoseBefore) {
    Manager().Initialize();

    // ShopPanel sees no keys, not even its own: a panel enters UIMap after its Awake has run.
    // BannerPanel, with order 2, then sees the shop.
    const std::vector<Awakening> expected = {{"ShopPanel", {}}, {"BannerPanel", {"ShopPanel"}}};
    EXPECT_EQ(Awakenings(), expected)
        << "the marks' order, neither registration nor key order; the Prop base is not made";
    EXPECT_TRUE(Manager().isInit);
    ASSERT_TRUE(Manager().UIMap.contains("ShopPanel"));
    ASSERT_TRUE(Manager().UIMap.contains("BannerPanel"));
    auto* shop = dynamic_cast<ShopPanel*>(Manager().UIMap["ShopPanel"].get());
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(UIDataManager::Instance()->GetUIData(shop).ToString(),
              "Upgrade: path => UI/Shop, type => Normal");
    EXPECT_EQ(shop->sceneNode()->Parent(), &uiRoot->GetTransform());
    EXPECT_TRUE(shop->title);
    EXPECT_TRUE(Lines(bt::LogLevel::Error).empty());
    for (const auto& [key, panel] : Manager().UIMap) {
        // typeid on a reference to a polymorphic class gives the type of the object behind it, so
        // this compares what was really built and not the declared UIComponent.
        const ZOLVEK::UIFramework::UIComponent& built = *panel;
        EXPECT_NE(typeid(built), typeid(ShopPanelProp)) << key;
    }
}

// Marked with the build order ShopPanel already has.
class RivalPanel : public UIComponent {
public:
    void Awake() override {
        UIComponent::Awake();
        RecordAwake("RivalPanel");
    }
};

TEST_F(UIManagerTest, TwoPanelsOfOneOrderAreReportedAndBothBuiltInRegistrationOrder) {
    using ZOLVEK::UIFramework::WinEnum;
    using ZOLVEK::UIFramework::WinType;
    // Runs after SetUp has registered the fixture's panels, so among the two classes of order 1
    // ShopPanel is the earlier one. That decides both the order of the names in the error and the
    // order of building.
    bt::TypeRegistry::Global()
        .Add<RivalPanel>("UiFrameworkTests::RivalPanel")
        .Base<UIComponent>()
        .Mark(Win(WinOrder{1}, WinEnum::Test, "UI/Rival", WinType::Normal));

    Manager().Initialize();

    EXPECT_EQ(Lines(bt::LogLevel::Error),
              std::vector<std::string>{
                  "WinAttribute: UiFrameworkTests::ShopPanel and UiFrameworkTests::RivalPanel share "
                  "the build order 1; give each window an order of its own"});
    std::vector<std::string> built;
    for (const Awakening& awakening : Awakenings()) built.push_back(awakening.panel);
    // The tie at order 1 is settled by registration, and BannerPanel with order 2 still comes
    // last.
    EXPECT_EQ(built, (std::vector<std::string>{"ShopPanel", "RivalPanel", "BannerPanel"}));
    EXPECT_NE(Manager().Get<RivalPanel>(), nullptr);
}

TEST_F(UIManagerTest, InitializeTwiceIsRefusedAndBuildsNothingMore) {
    Manager().Initialize();
    Manager().Initialize();

    EXPECT_EQ(Awakenings().size(), 2u);
    // One child for the shop and one for the banner; a second build would have left four.
    EXPECT_EQ(uiRoot->GetTransform().ChildCount(), 2);
    EXPECT_EQ(
        Lines(bt::LogLevel::Warning),
        std::vector<std::string>{"UIManager: Initialize has run already; the panels are not built again"});
}

TEST_F(UIManagerTest, GetGivesThePanelOfThatClassOnly) {
    Manager().Initialize();
    log.Clear();

    EXPECT_EQ(Manager().Get<ShopPanel>(), Manager().UIMap["ShopPanel"].get());
    EXPECT_NE(Manager().Get<BannerPanel>(), nullptr);
    // The short name "ShopPanel" is found in the map, but the panel there is not an
    // Other::ShopPanel. The result is null without a message, unlike the absent key below, which
    // logs one.
    EXPECT_EQ(Manager().Get<Other::ShopPanel>(), nullptr) << "the key names a panel of another class";
    EXPECT_TRUE(log.Lines().empty());

    EXPECT_EQ(Manager().Get<MissingPanel>(), nullptr);
    // An ASSERT, because the next lines index the first entry and must not run on an empty log.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, bt::LogLevel::Info);
    EXPECT_EQ(log.Lines()[0].text, Red("UI dont contains MissingPanel"));
}

TEST_F(UIManagerTest, AddUIKeepsTheFirstPanelUnderAKey) {
    Manager().Initialize();
    // Remembered so that the check after AddUI can tell the original panel from the newcomer by
    // address.
    ShopPanel* first = Manager().Get<ShopPanel>();
    log.Clear();

    Manager().AddUI(AnotherShop());

    EXPECT_EQ(Manager().Get<ShopPanel>(), first);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, bt::LogLevel::Info);
    EXPECT_EQ(log.Lines()[0].text, Red("UI has contained ShopPanel"));
}

TEST_F(UIManagerTest, AddUIOfAPanelWithoutSceneObjectSaysWhyItIsNotAdded) {
    Manager().AddUI(std::make_shared<ShopPanel>());
    // Adding null is ignored without a message: the single error expected below belongs to the
    // panel without a scene object.
    Manager().AddUI(nullptr);

    EXPECT_TRUE(Manager().UIMap.empty());
    EXPECT_EQ(
        Lines(bt::LogLevel::Error),
        std::vector<std::string>{
            "UIManager: UiFrameworkTests::ShopPanel has no scene object to be keyed by; it is not added"});
}

TEST_F(UIManagerTest, DestoryRemovesThePanelItsDataAndItsSceneObject) {
    Manager().Initialize();
    // Fetched before Destory, since Get cannot find the panel afterwards. The pointer does not own
    // the panel.
    ShopPanel* shop = Manager().Get<ShopPanel>();
    const int objects = world.ObjectCount();
    log.Clear();

    Manager().Destory<ShopPanel>();
    Manager().Destory<MissingPanel>();

    // Checked before GetUIData is called below, because that call logs an error on purpose to show
    // that the data is gone.
    EXPECT_TRUE(log.Lines().empty()) << "an absent key is no misuse";
    EXPECT_FALSE(Manager().UIMap.contains("ShopPanel"));
    // The panel's scene object goes together with what hangs below it, five objects in all.
    EXPECT_EQ(world.ObjectCount(), objects - 5);
    EXPECT_FALSE(shop->sceneObject) << "the panel itself lives on for whatever still holds it";
    UIDataManager::Instance()->GetUIData(shop);
    EXPECT_EQ(Lines(bt::LogLevel::Error),
              std::vector<std::string>{"ComMap dont contain UiFrameworkTests::ShopPanel"});
    EXPECT_NE(Manager().Get<BannerPanel>(), nullptr);
}

TEST_F(UIManagerTest, ActionsWaitForTheEndOfInitializeAndRunAtOnceAfterIt) {
    std::vector<std::string> ran;
    Manager().RegistAfterUIIInitAction([&] {
        ran.push_back(Manager().Get<BannerPanel>() ? "first, every panel in place" : "first, too early");
        // By the time this action runs the manager counts as initialised, so the nested one runs
        // on the spot. It therefore lands between "first" and "second" instead of at the end.
        Manager().RegistAfterUIIInitAction([&] { ran.push_back("registered while running"); });
    });
    Manager().RegistAfterUIIInitAction([&] { ran.push_back("second"); });
    // A null action is accepted and dropped; the count of two at the end of this test covers the
    // first and second actions alone.
    Manager().RegistAfterUIIInitAction(nullptr);
    EXPECT_TRUE(ran.empty());

    Manager().Initialize();
    EXPECT_EQ(
        ran, (std::vector<std::string>{"first, every panel in place", "registered while running", "second"}));

    // Emptied so that the next check shows just what the late registration ran, with no second
    // Initialize needed.
    ran.clear();
    Manager().RegistAfterUIIInitAction([&] { ran.push_back("after"); });
    EXPECT_EQ(ran, std::vector<std::string>{"after"});
    EXPECT_EQ(Manager().onAfterUIInit.size(), 2u) << "kept, and nothing added once initialised";
}

TEST_F(UIManagerTest, MatchableColleationGivesAFreshListEachTime) {
    Manager().Initialize();
    ShopPanel* shop = Manager().Get<ShopPanel>();

    std::vector<bt::Handle<bt::RectLayout>> first = Manager().MatchableColleation();
    EXPECT_EQ(first, shop->MatchableList);
    // Emptying the returned list must not reach the panel's own MatchableList, which the next call
    // reads again.
    first.clear();
    EXPECT_EQ(Manager().MatchableColleation(), shop->MatchableList);
    // Two, as two ShopPanelProp controls are registered with true as the second UIControl
    // argument: frame and buyButton.
    EXPECT_EQ(shop->MatchableList.size(), 2u);
}

TEST_F(UIManagerTest, TheUiRootAndItsPiecesAreKnownOnceTheRegistryExists) {
    // The camera is looked up at "[UI]/UICamera", so both its name and its parent matter here.
    bt::GameObject& cameraHolder = world.CreateObject("UICamera", &uiRoot->GetTransform());
    bt::Camera& camera = cameraHolder.AddComponent<bt::Camera>();
    // Called for its effect alone: creating the registry is what makes the root known to UI.
    Manager();

    EXPECT_EQ(UI::Root(), uiRoot);
    EXPECT_EQ(UI::ScreenCanvas(), uiRoot->GetComponent<bt::Canvas>());
    EXPECT_EQ(UI::Rect(), uiRoot->GetComponent<bt::RectLayout>());
    EXPECT_EQ(UI::UICamera(), &camera);
    // A new lookup by path would now fail, so getting the same camera shows that the first result
    // was stored.
    cameraHolder.SetName("Renamed");
    EXPECT_EQ(UI::UICamera(), &camera) << "kept once found";
}

TEST_F(UIManagerTest, AMissingUiCameraIsToldOnce) {
    // This world has a root but no camera. Both calls give null, yet one error is logged, so the
    // failed search is reported a single time.
    EXPECT_EQ(UI::UICamera(), nullptr);
    EXPECT_EQ(UI::UICamera(), nullptr);
    EXPECT_EQ(Lines(bt::LogLevel::Error), std::vector<std::string>{"UI: no camera at \"[UI]/UICamera\""});
}

TEST_F(UIManagerTest, TheBootSeamReachesTheRegistry) {
    EXPECT_EQ(ZOLVEK::Manager::UserInterface(), &Manager());
}

class UIManagerWithoutRootTest : public UiFrameworkWorld {
protected:
    void SetUp() override {
        // Must be set before the base SetUp, which reads it to decide whether to make the root.
        withUiRoot = false;
        UiFrameworkWorld::SetUp();
    }
};

TEST_F(UIManagerWithoutRootTest, TheRegistrySaysSoAndStillBuildsThePanelsAsRootObjects) {
    Manager().Initialize();

    // The text is Chinese for "[UI] does not exist!". It appears once although two panels are
    // built without a root.
    EXPECT_EQ(Lines(bt::LogLevel::Error), std::vector<std::string>{"[UI] 不存在！"});
    EXPECT_EQ(UI::Root(), nullptr);
    EXPECT_EQ(UI::ScreenCanvas(), nullptr);
    ShopPanel* shop = Manager().Get<ShopPanel>();
    ASSERT_NE(shop, nullptr);
    // A null parent means the panel stands at the top level of the world. Its controls are still
    // bound, as the next check shows.
    EXPECT_EQ(shop->sceneNode()->Parent(), nullptr);
    EXPECT_TRUE(shop->buyButton);
}

}  // namespace
}  // namespace UiFrameworkTests
