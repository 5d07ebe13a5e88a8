/*
 * Checks the store that maps a panel's address to the WinData it was registered with. Data comes
 * back unchanged until it is removed, and misuse logs an error and leaves the stored entries
 * alone. The panels are plain fixture members that are never woken, so the store is tested apart
 * from building panels and loading templates.
 */
#include <functional>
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

class UIDataManagerTest : public UiFrameworkWorld {
protected:
    static UIDataManager& Data() { return *UIDataManager::Instance(); }

    ShopPanel shop;
    BannerPanel banner;
    const WinData shopData{WinEnum::Upgrade, "UI/Shop", WinType::Normal};
};

TEST_F(UIDataManagerTest, RegisteredDataComesBackUntilRemoved) {
    Data().Register(&shop, shopData);
    Data().Register(&banner, WinData(WinEnum::Main, "UI/Banner", WinType::Interlude));

    EXPECT_EQ(Data().GetUIData(&shop).ToString(), shopData.ToString());
    EXPECT_EQ(Data().GetUIData(&banner).path, "UI/Banner");
    Data().Remove(&shop);
    EXPECT_FALSE(Data().ComDataMap.contains(&shop));
    // WinData derives the name from the path: the part after the last slash, "Banner", followed by
    // "Panel".
    EXPECT_EQ(Data().GetUIData(&banner).name, "BannerPanel");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(UIDataManagerTest, MisuseIsAnErrorNamingTheClassAndChangesNothing) {
    struct Case {
        const char* what;
        std::function<void()> misuse;
        std::string error;
    };
    // The lambdas capture by reference and run in the loop below, so they act on the store as it
    // is then, not as it is here.
    const std::vector<Case> cases = {
        {"second Register",
         [&] { Data().Register(&shop, WinData(WinEnum::Fail, "UI/Other", WinType::Notify)); },
         "ComMap contains UiFrameworkTests::ShopPanel"},
        {"GetUIData of an unregistered panel", [&] { Data().GetUIData(&banner); },
         "ComMap dont contain UiFrameworkTests::BannerPanel"},
        {"Remove of an unregistered panel", [&] { Data().Remove(&banner); },
         "ComMap dont contain UiFrameworkTests::BannerPanel"},
        {"Register of no panel", [&] { Data().Register(nullptr, shopData); },
         "ComMap: no component given for Upgrade: path => UI/Shop, type => Normal"},
    };
    // Has to come before the loop: it is the one entry that the cases must leave alone, and
    // without it the first case would be a valid Register.
    Data().Register(&shop, shopData);
    for (const Case& c : cases) {
        log.Clear();
        c.misuse();
        EXPECT_EQ(Lines(bt::LogLevel::Error), std::vector<std::string>{c.error}) << c.what;
        EXPECT_EQ(Data().ComDataMap.size(), 1u) << c.what;
        EXPECT_EQ(Data().GetUIData(&shop).path, "UI/Shop") << c.what;
    }
}

TEST_F(UIDataManagerTest, TheDataOfAnUnregisteredPanelIsEmpty) {
    const WinData data = Data().GetUIData(&shop);
    EXPECT_EQ(static_cast<int>(data.winEnum), 0);
    EXPECT_EQ(static_cast<int>(data.type), 0);
    EXPECT_EQ(data.path, "");
    // Data built from an empty path would be named "Panel", so an empty name tells default data
    // apart from registered data.
    EXPECT_EQ(data.name, "");
}

}  // namespace
}  // namespace UiFrameworkTests
