/*
 * Checks that the panels declared in the type registry are the ones UIManager builds, and that
 * they come out bound and set up. kWindows holds the shared expectation for each panel, in
 * building order. The catalogue test reads the registry alone; the others call Boot, which makes
 * the UI root, initializes the manager and runs one frame, and then inspect the panels in UIMap:
 * their parent, control fields, start state and fit on other screens.
 */
#include <any>
#include <array>
#include <string>
#include <vector>

#include "framework/AttributeHelp.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/core/GameObject.h"
#include "tests/ui/panels/PanelWorld.h"
#include "ui/framework/UIControlAttribute.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/WinAttribute.h"
#include "ui/panels/CompletePanel.h"
#include "ui/panels/FailPanel.h"
#include "ui/panels/MainPanel.h"
#include "ui/panels/SettingPanel.h"
#include "ui/panels/UpgradePanel.h"

namespace {

using ZOLVEK::Manager::UIManager;
using namespace ZOLVEK::UIFramework;

// The expected registration of one panel. The name serves as the short type name, as the key in
// UIMap and as the key for looking up the type's fields.
struct Window {
    const char* name;
    WinEnum winEnum;
    const char* path;
    // Paths of the matchable controls, in field order.
    std::vector<std::string> matchable;
};

// Order counts, because the catalogue test compares by index. A new panel needs its entry at the
// right place here, or the size checks fail.
const Window kWindows[] = {
    {"CompletePanel", WinEnum::Complete, "UI/Complete", {"CompleteBtn", "@ShinningRect", "@CompleteRect"}},
    {"FailPanel", WinEnum::Fail, "UI/Fail", {"FailBtn"}},
    {"MainPanel", WinEnum::Main, "UI/Main", {}},
    {"SettingPanel", WinEnum::Setting, "UI/Setting", {}},
    {"UpgradePanel", WinEnum::Upgrade, "UI/Upgrade", {"Buttons"}},
};

TEST(PanelCatalogueTest, TheFivePanelsAreTheWindowsInTheirBuildingOrder) {
    bt::TypeRegistry::Scope scope;
    RegisterPlatformTypes();
    RegisterFrameworkTypes();
    RegisterUiFrameworkTypes();
    RegisterPanelTypes();
    const std::vector<const bt::TypeInfo*> windows = WinAttribute::Windows();
    // Has to stop the test on a mismatch, since the loop uses the same index for both lists.
    ASSERT_EQ(windows.size(), std::size(kWindows));
    for (std::size_t i = 0; i < windows.size(); ++i) {
        const Window& expected = kWindows[i];
        EXPECT_EQ(windows[i]->shortName, expected.name);
        const WinData& data = AttributeHelp<WinAttribute>::Of(*windows[i])->Data;
        EXPECT_EQ(data.winEnum, expected.winEnum) << expected.name;
        EXPECT_EQ(data.path, expected.path) << expected.name;
        EXPECT_EQ(data.type, WinType::Normal) << expected.name;
        EXPECT_EQ(data.name, expected.name) << "registry key and class name must agree for Get<T>";
    }
}

class PanelRegistryTest : public PanelWorld {
protected:
    void Boot(int width = 1080, int height = 1920) {
        // The root comes before Initialize, which places the panels under it.
        MakeUiRoot(width, height);
        UIManager::Instance()->Initialize();
        RunFrames(1);
    }
    // Reads the map by its string key instead of calling Get, so that the results of Get can be
    // checked against it. An unknown key gives null.
    static UIComponent* Panel(const std::string& key) {
        const auto& map = UIManager::Instance()->UIMap;
        auto found = map.find(key);
        return found == map.end() ? nullptr : found->second.get();
    }
    // A panel without a scene object counts as not shown; the panel pointer itself must not be
    // null.
    static bool Shown(const UIComponent* panel) {
        return panel->sceneObject && panel->sceneObject->ActiveSelf();
    }
    // The first corner lies on the left side. Its x is compared with the screen width, so world
    // units count as pixels here.
    static float LeftEdge(const bt::RectLayout& layout) {
        std::array<bt::Vector3, 4> corners;
        layout.GetWorldCorners(corners);
        return corners[0].x;
    }
};

TEST_F(PanelRegistryTest, InitializeBuildsEveryPanelUnderTheUiRootWithoutAProblem) {
    Boot();
    UIManager& ui = *UIManager::Instance();
    EXPECT_EQ(ui.UIMap.size(), std::size(kWindows));
    for (const Window& window : kWindows) {
        UIComponent* panel = Panel(window.name);
        ASSERT_NE(panel, nullptr) << window.name;
        ASSERT_TRUE(panel->sceneObject) << window.name;
        EXPECT_EQ(panel->sceneNode()->Parent(), &uiRoot->GetTransform()) << window.name;
    }
    // Get finds a panel by its class and Panel by its key; both have to lead to the same object.
    EXPECT_EQ(ui.Get<CompletePanel>(), Panel("CompletePanel"));
    EXPECT_EQ(ui.Get<FailPanel>(), Panel("FailPanel"));
    EXPECT_EQ(ui.Get<MainPanel>(), Panel("MainPanel"));
    EXPECT_EQ(ui.Get<SettingPanel>(), Panel("SettingPanel"));
    EXPECT_EQ(ui.Get<UpgradePanel>(), Panel("UpgradePanel"));
    // A warning or an error logged while the panels are built fails the test, with its text in the
    // message.
    for (const auto& line : log.Lines()) EXPECT_EQ(line.level, bt::LogLevel::Info) << line.text;
}

TEST_F(PanelRegistryTest, EveryControlFieldIsBoundToTheComponentAtItsPath) {
    Boot();
    for (const Window& window : kWindows) {
        SCOPED_TRACE(window.name);
        UIComponent* panel = Panel(window.name);
        ASSERT_NE(panel, nullptr);
        // An expected reference consists of a slash, the panel's scene path, the path of the
        // control, then # and the component's type name.
        const std::string root = std::string("/").append(panel->sceneObject->Path());
        int controls = 0;
        // The cast to void* gives the address of the complete panel object, which can differ from
        // that of its UIComponent base; the fields are visited from there.
        bt::TypeRegistry::Global()
            .Find(window.name)
            ->VisitFields(dynamic_cast<void*>(panel), [&](const bt::FieldDescriptor& field, void* owner) {
                const bt::Marker* marker = field.FindMarker("UIControlAttribute");
                // Fields without the marker are not controls, so they are neither checked nor
                // counted.
                if (!marker) return;
                ++controls;
                // The pointer form of any_cast gives null instead of throwing if the marker holds
                // another type.
                const auto* control = std::any_cast<UIControlAttribute>(&marker->value);
                ASSERT_NE(control, nullptr) << field.name;
                const std::string& path = control->Path;
                // Keeps the last word of the type label. Without a space rfind returns npos, and
                // npos + 1 wraps to 0, so the whole label is used.
                const std::string component = field.typeLabel.substr(field.typeLabel.rfind(' ') + 1);
                std::string reference = root;
                // An empty path refers to the panel's own object, and the reference then stays at
                // the root.
                if (!path.empty()) reference.append("/").append(path);
                const nlohmann::json expected = {{"ref", reference.append("#").append(component)}};
                // Writes the bound field out as JSON, so one comparison covers both the object it
                // points to and the component type.
                EXPECT_EQ(field.write(owner), expected) << field.name;
            });
        // Without this, a panel whose fields were not visited or not marked would pass unchecked.
        EXPECT_GT(controls, 0);
    }
}

TEST_F(PanelRegistryTest, MatchableControlsAreListedInFieldOrder) {
    Boot();
    std::size_t total = 0;
    for (const Window& window : kWindows) {
        UIComponent* panel = Panel(window.name);
        ASSERT_NE(panel, nullptr) << window.name;
        std::vector<bt::Handle<bt::RectLayout>> expected;
        for (const std::string& path : window.matchable)
            expected.emplace_back(panel->sceneNode()->Find(path)->Owner().GetComponent<bt::RectLayout>());
        // Compares whole lists, so a missing control, an extra one or a changed order all fail.
        EXPECT_EQ(panel->MatchableList, expected) << window.name;
        total += expected.size();
    }
    // The manager's collection has to cover all panels together: 3 + 1 + 0 + 0 + 1 = 5 controls.
    EXPECT_EQ(UIManager::Instance()->MatchableColleation().size(), total);
}

TEST_F(PanelRegistryTest, PanelsStartInTheirSetUpState) {
    Boot();
    auto* main = UIManager::Instance()->Get<MainPanel>();
    auto* setting = UIManager::Instance()->Get<SettingPanel>();
    ASSERT_TRUE(main && setting);
    EXPECT_TRUE(Shown(main));
    EXPECT_TRUE(Shown(setting));
    EXPECT_FALSE(Shown(UIManager::Instance()->Get<CompletePanel>()));
    EXPECT_FALSE(Shown(UIManager::Instance()->Get<FailPanel>()));
    EXPECT_FALSE(Shown(UIManager::Instance()->Get<UpgradePanel>()));

    EXPECT_EQ(main->RoadNamespace->GetTransform().LocalScale(), bt::Vector3::Zero())
        << "the road-name form starts closed";
    // Full size on this tall screen; the same object is scaled to 0.7 on the ad-sized one.
    EXPECT_EQ(main->DollarBg->GetTransform().LocalScale(), bt::Vector3::One());
    for (bt::Button* button : {setting->SettingBtn_VibratorBtn.Get(), setting->SettingBtn_MusicBtn.Get()}) {
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(button->GetGameObject().ActiveSelf()) << "folded";
        EXPECT_EQ(button->GetTransform().LocalPosition(), bt::Vector3::Zero()) << "back on the gear";
        EXPECT_EQ(button->GetGameObject().GetComponent<bt::Image>()->Alpha(), 0.0f)
            << "transparent while folded";
    }
}

// The canvas is 1080 units wide on every screen, so on a narrow one a unit is less than a pixel.
class UpgradeParkingTest : public PanelRegistryTest,
                           public ::testing::WithParamInterface<std::array<int, 2>> {};

TEST_P(UpgradeParkingTest, UpgradePanelWaitsWhollyBeyondTheRightEdge) {
    const auto [width, height] = GetParam();
    Boot(width, height);
    auto* upgrade = UIManager::Instance()->Get<UpgradePanel>();
    ASSERT_NE(upgrade, nullptr);
    ASSERT_NE(upgrade->Rect.Get(), nullptr);
    // One canvas width in units, whatever the screen: that is 540 pixels on the 540-wide screen
    // and 1440 on the 1440-wide one.
    EXPECT_FLOAT_EQ(upgrade->Rect->AnchoredPosition().x, 1080.0f);
    // Half a pixel is allowed for rounding in the layout.
    EXPECT_GE(LeftEdge(*upgrade->Rect), width - 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Screens, UpgradeParkingTest,
                         ::testing::Values(std::array<int, 2>{1080, 1920}, std::array<int, 2>{540, 960},
                                           std::array<int, 2>{1440, 3200}),
                         [](const auto& info) {
                             // Gives names such as 540x960, which keep to the letters and digits
                             // that GoogleTest accepts.
                             return std::to_string(info.param[0]) + "x" + std::to_string(info.param[1]);
                         });

TEST_F(PanelRegistryTest, AnAdSizedScreenShrinksTheMoneyAndDropsTheSettings) {
    // The ratio sits right on the limit, so this also fixes that the limit itself counts as
    // ad-sized.
    Boot(1200, 1500);  // height to width exactly 1.25
    auto* main = UIManager::Instance()->Get<MainPanel>();
    auto* setting = UIManager::Instance()->Get<SettingPanel>();
    ASSERT_TRUE(main && setting);
    EXPECT_EQ(main->DollarBg->GetTransform().LocalScale(), (bt::Vector3{0.7f, 0.7f, 0.7f}));
    RunFrames(20);  // the punch of the first money shown is over
    EXPECT_EQ(main->Dollar->GetTransform().LocalScale(), bt::Vector3::One())
        << "only the money display as a whole";
    EXPECT_FALSE(Shown(setting));
}

TEST_F(PanelRegistryTest, FailButtonOnlyClosesTheFailPanel) {
    Boot();
    auto* fail = UIManager::Instance()->Get<FailPanel>();
    ASSERT_NE(fail, nullptr);
    // Opened by hand, because the panel starts hidden and the click would otherwise prove nothing.
    fail->Show();
    ASSERT_TRUE(Shown(fail));
    fail->FailBtn->Click();
    EXPECT_FALSE(Shown(fail));
    EXPECT_TRUE(Shown(UIManager::Instance()->Get<MainPanel>()));
}

}  // namespace
