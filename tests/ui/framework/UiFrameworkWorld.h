/*
 * Provides the fixture, the panel classes and the log helpers that the panel framework tests
 * share. SetUp registers the types, empties the list of awakenings, makes the asset database
 * current and then builds the root, so a test body starts with classes that can be built but no
 * panels yet. As the manager builds a panel, its Awake records which keys were already in UIMap,
 * which is how tests see the build order.
 */
#pragma once
// A test world with a "[UI]" root, the asset root tests/fixtures/ui-framework, and small
// panel classes: ShopPanel (on its Prop, marked for "UI/Shop", built first) and BannerPanel
// (marked for "UI/Banner", built second though registered first and keyed first) are found by the
// registry; the others are only made by hand.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/PlatformTypes.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/particles/ParticleEffect.h"
#include "platform/text/TextAnimationPlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/TextLabel.h"
#include "tests/fixtures/TestWorld.h"
#include "ui/framework/UIComponent.h"
#include "ui/framework/UIControlAttribute.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UiFrameworkTypes.h"
#include "ui/framework/WinAttribute.h"

namespace UiFrameworkTests {

using ZOLVEK::UIFramework::UIComponent;

// Each panel's Awake in order, with the registry keys it could see at that moment.
struct Awakening {
    std::string panel;
    // In the order in which UIMap is walked. The panel's own key is missing when Awake runs before
    // the manager has stored it.
    std::vector<std::string> visibleKeys;
    friend bool operator==(const Awakening&, const Awakening&) = default;
};
inline std::vector<Awakening>& Awakenings() {
    // Lives for the whole process and so outlasts a single test; SetUp clears it to keep one
    // test's panels out of the next.
    static std::vector<Awakening> awakenings;
    return awakenings;
}
inline void RecordAwake(std::string panel) {
    std::vector<std::string> keys;
    // Reads the live map during Awake, so the snapshot shows what a panel could really look up at
    // that moment.
    for (const auto& [key, com] : ZOLVEK::Manager::UIManager::Instance()->UIMap) keys.push_back(key);
    Awakenings().push_back({std::move(panel), std::move(keys)});
}

class ShopPanelProp : public UIComponent {
public:
    bt::Handle<bt::RectLayout> frame;
    bt::Handle<bt::TextLabel> title;
    bt::Handle<bt::TextAnimationPlayer> titleAnimation;
    bt::Handle<bt::Button> buyButton;
    bt::Handle<bt::Image> icon;  // not a control
};

class ShopPanel : public ShopPanelProp {
public:
    // These counters let a test tell how often the panel was entered and left, not just that it
    // happened.
    int entered = 0;
    int exited = 0;

    void Awake() override {
        // The override replaces the base Awake, so it has to call it; recording comes after the
        // base has done its work.
        ShopPanelProp::Awake();
        RecordAwake("ShopPanel");
    }
    void OnEnter() override { ++entered; }
    void OnExit() override { ++exited; }
};

class BannerPanel : public UIComponent {
public:
    bt::Handle<bt::TextLabel> caption;

    void Awake() override {
        UIComponent::Awake();
        RecordAwake("BannerPanel");
    }
};

// Built from "UI/Shop" by hand, with controls the template lacks.
class FaultyPanel : public UIComponent {
public:
    // Sound and faulty controls are mixed: title and buyButton use paths that ShopPanelProp uses
    // as well, so a test can see whether a fault in between stops the later ones.
    bt::Handle<bt::TextLabel> title;
    bt::Handle<bt::TextLabel> missingChild;
    bt::Handle<bt::InputField> missingComponent;
    bt::Handle<bt::ParticleEffect> fx;
    bt::Handle<bt::Button> buyButton;
};

// Given its scene object before Awake, as a pooled control is.
class BadgePanel : public UIComponent {
public:
    bt::Handle<bt::TextLabel> label;
};

// In the catalogue without its base, and not in it at all.
class UnchainedPanel : public UIComponent {
public:
    bt::Handle<bt::TextLabel> title;
};
class StrayPanel : public UIComponent {};

inline void RegisterTestPanels() {
    using ZOLVEK::UIFramework::WinEnum;
    using ZOLVEK::UIFramework::WinType;
    bt::TypeRegistry& types = bt::TypeRegistry::Global();
    types.Add<BannerPanel>()
        .Base<UIComponent>()
        .Field("caption", &BannerPanel::caption, UIControl("Caption"))
        .Mark(Win(WinOrder{2}, WinEnum::Main, "UI/Banner", WinType::Normal));
    // Carries the fields but no Mark, so the manager does not build it as a window. "Title"
    // appears twice because a label and an animation player are both taken from that one object.
    types.Add<ShopPanelProp>()
        .Base<UIComponent>()
        .Field("frame", &ShopPanelProp::frame, UIControl("", true))
        .Field("title", &ShopPanelProp::title, UIControl("Title"))
        .Field("titleAnimation", &ShopPanelProp::titleAnimation, UIControl("Title"))
        .Field("buyButton", &ShopPanelProp::buyButton, UIControl("Body/Buy", true))
        .Field("icon", &ShopPanelProp::icon);
    // Adds nothing but the mark; its controls are reached through the Base link to ShopPanelProp.
    // The order 1 puts it before BannerPanel, which was added earlier with order 2.
    types.Add<ShopPanel>().Base<ShopPanelProp>().Mark(
        Win(WinOrder{1}, WinEnum::Upgrade, "UI/Shop", WinType::Normal));
    types.Add<FaultyPanel>()
        .Base<UIComponent>()
        .Field("title", &FaultyPanel::title, UIControl("Title"))
        .Field("missingChild", &FaultyPanel::missingChild, UIControl("Body/Nowhere"))
        .Field("missingComponent", &FaultyPanel::missingComponent, UIControl("Body"))
        .Field("fx", &FaultyPanel::fx, UIControl("Body/Fx", true))
        .Field("buyButton", &FaultyPanel::buyButton, UIControl("Body/Buy"));
    types.Add<BadgePanel>().Base<UIComponent>().Field("label", &BadgePanel::label, UIControl(""));
    // Left without a Base call on purpose, which is what sets it apart from BadgePanel above.
    types.Add<UnchainedPanel>().Field("title", &UnchainedPanel::title, UIControl("Title"));
}

class UiFrameworkWorld : public TestWorld {
protected:
    void SetUp() override {
        RegisterPlatformTypes();
        RegisterUiFrameworkTypes();
        RegisterTestPanels();
        Awakenings().clear();
        bt::AssetDatabase::SetCurrent(&assets);
        // A derived fixture can clear withUiRoot before calling this SetUp to get a world without
        // a root.
        if (withUiRoot) MakeUiRoot();
    }
    // The current database is a member of this fixture, so the global pointer to it is withdrawn
    // before the fixture goes away.
    void TearDown() override { bt::AssetDatabase::SetCurrent(nullptr); }

    void MakeUiRoot() {
        uiRoot = &world.CreateObject("[UI]");
        uiRoot->AddComponent<bt::Canvas>();
        uiRoot->AddComponent<bt::RectLayout>();
        // Away from the origin, so that the local and world positions of a child differ and a
        // mix-up of the two would show.
        uiRoot->GetTransform().SetLocalPosition({400, 300, 0});
    }

    static ZOLVEK::Manager::UIManager& Manager() { return *ZOLVEK::Manager::UIManager::Instance(); }

    // Keeps lines of exactly this level, in the order they were logged; more severe lines are not
    // included.
    std::vector<std::string> Lines(bt::LogLevel level) const {
        std::vector<std::string> texts;
        for (const auto& line : log.Lines())
            if (line.level == level) texts.push_back(line.text);
        return texts;
    }
    // Matches a plain, case-sensitive part of the error text. Use it where a test cares about one
    // subject and other errors may be present.
    std::vector<std::string> ErrorsAbout(std::string_view fragment) const {
        std::vector<std::string> found;
        for (const std::string& text : Lines(bt::LogLevel::Error))
            if (text.find(fragment) != std::string::npos) found.push_back(text);
        return found;
    }

    bool withUiRoot = true;
    // The path is joined from two adjacent string literals, so BLACKTOP_SOURCE_DIR has to expand
    // to a quoted literal.
    bt::AssetDatabase assets{BLACKTOP_SOURCE_DIR "/tests/fixtures/ui-framework"};
    // Points to an object owned by the world, and stays null when the fixture is set up without a
    // root.
    bt::GameObject* uiRoot = nullptr;
};

}  // namespace UiFrameworkTests
