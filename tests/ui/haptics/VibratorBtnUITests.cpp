/*
 * Checks the button that shows and flips the haptics switch. Each case makes the button, from a
 * template or by hand, and runs one frame so that it can set itself up. Clicks and direct calls to
 * VibratorManager then change the switch, and the tests compare the picture shown, the stored
 * setting and the log. The switch is static state outside the button, so the button has to follow
 * changes it did not make and let go when destroyed.
 */
#include "ui/haptics/VibratorBtnUI.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/PlatformTypes.h"
#include "platform/assets/AssetDatabase.h"
#include "tests/fixtures/HapticsWorld.h"
#include "ui/haptics/HapticsUiTypes.h"
#include "framework/VibratorManager.h"

namespace {

constexpr const char* kOn = "UI/Pictures/VibratorButton";
constexpr const char* kOff = "UI/Pictures/Disabled";

class VibratorBtnUITest : public HapticsWorld {
protected:
    void SetUp() override {
        // The base world comes first here and is taken down last in TearDown, so the asset
        // database is current only while that world stands.
        HapticsWorld::SetUp();
        RegisterPlatformTypes();
        RegisterHapticsUiTypes();
        bt::AssetDatabase::SetCurrent(&assets);
    }
    void TearDown() override {
        bt::AssetDatabase::SetCurrent(nullptr);
        HapticsWorld::TearDown();
    }

    // The button as a template would give it.
    bt::GameObject* Build() {
        // In these nested braces a list made up of name and value pairs becomes a JSON object, and
        // other lists become arrays. "components" is therefore an array of three objects; a
        // dropped pair of braces would change the shape without a compile error.
        nlohmann::json root = {{"name", "Haptics"},
                               {"components",
                                {{{"type", "Image"}},
                                 {{"type", "Button"}},
                                 {{"type", "VibratorBtnUI"},
                                  {"fields", {{"vibratorOnSprite", kOn}, {"vibratorOffSprite", kOff}}}}}}};
        bt::GameObject* object = assets.Instantiate(bt::Template{"Tests/Haptics", "Haptics.json", root});
        // The message after << is evaluated only when the check fails, and then there is a first
        // error to read.
        EXPECT_TRUE(assets.Errors().empty()) << assets.Errors().front().ToString();
        return object;
    }
    static std::string Shown(bt::GameObject& object) { return object.GetComponent<bt::Image>()->sprite; }
    static void Click(bt::GameObject& object) { object.GetComponent<bt::Button>()->Click(); }

    bt::AssetDatabase assets{BLACKTOP_SOURCE_DIR "/assets", BLACKTOP_PICTURES_DIR};
};

TEST_F(VibratorBtnUITest, ShowsTheSwitchFromItsFirstFrameOnAndAClickSwitchesAndStoresIt) {
    // Stored before the button is built, so its first picture must come from the saved value 0,
    // which means off.
    store.SetInt("VibratorEnable", 0);
    bt::GameObject& button = *Build();
    RunFrames(1);
    EXPECT_EQ(Shown(button), kOff);

    Click(button);
    EXPECT_TRUE(VibratorManager::VibratorEnable());
    EXPECT_EQ(store.GetInt("VibratorEnable", -1), 1);
    EXPECT_EQ(Shown(button), kOn);

    VibratorManager::Switch();  // switched from elsewhere, such as a settings panel
    // No frame runs in between: the picture changes during the Switch call itself.
    EXPECT_EQ(Shown(button), kOff);
    EXPECT_EQ(log.Count(bt::LogLevel::Error), 0);
}

TEST_F(VibratorBtnUITest, WhereHapticsCannotPlayTheButtonHidesItself) {
    // Taken away before the button's first frame, since that is when it finds out whether haptics
    // can play.
    bt::Haptics::SetDevice(nullptr);
    bt::GameObject& button = *Build();
    RunFrames(1);
    EXPECT_FALSE(button.ActiveSelf());
    // Shown again by hand so that the click below tests the missing wiring and not just an
    // inactive object.
    button.SetActive(true);
    Click(button);
    EXPECT_TRUE(VibratorManager::VibratorEnable()) << "the click is not wired";
    // With nothing stored the switch counts as on, and the click must not have written a value
    // either.
    EXPECT_FALSE(store.HasKey("VibratorEnable"));
}

TEST_F(VibratorBtnUITest, ADestroyedButtonNoLongerFollowsTheSwitch) {
    bt::GameObject& button = *Build();
    RunFrames(1);
    world.DestroyImmediate(button);
    // The switch outlives the button. A callback left behind would now run on a destroyed
    // component.
    VibratorManager::Switch();
    EXPECT_FALSE(VibratorManager::VibratorEnable());
}

TEST_F(VibratorBtnUITest, AButtonWithoutItsImageSaysWhereItIs) {
    bt::GameObject& object = world.CreateObject("Settings");
    bt::GameObject& child = world.CreateObject("Haptics", &object.GetTransform());
    child.AddComponent<bt::Button>();
    // The child gets a Button but no Image, so the picture cannot be shown while the click can
    // still be wired.
    child.AddComponent<VibratorBtnUI>();
    RunFrames(1);
    ASSERT_EQ(log.Count(bt::LogLevel::Error), 1);
    // The message gives the path from the root object down, which finds the button among others of
    // the same name.
    EXPECT_TRUE(log.Contains("VibratorBtnUI on Settings/Haptics: no Image on its object"))
        << log.Lines().back().text;
    Click(child);
    // Starting from the default on, one click turns the switch off, so the missing Image does not
    // cut the setup short.
    EXPECT_FALSE(VibratorManager::VibratorEnable()) << "the click still switches";
}

}  // namespace
