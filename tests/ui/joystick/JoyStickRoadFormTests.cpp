/*
 * Checks that pressing the joystick also closes the road-name form of MainPanel, and what the
 * closing leaves behind: flags cleared, and an unnamed road called after its object. Both tests
 * boot the joystick's world and tap open ground; the flags change in the frame of the tap, while
 * the form needs further frames to shrink.
 */
#include "framework/Manager/SpecialActionManager.h"
#include "framework/PlayerPrefsHelp.h"
#include "framework/UpdateManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/text/WorldTextLabel.h"
#include "tests/ui/joystick/JoystickWorld.h"
#include "ui/panels/MainPanel.h"
#include "world/roads/Road.h"

namespace {

using ZOLVEK::Manager::SpecialActionManager;
using ZOLVEK::Manager::UIManager;
using ZOLVEK::UIFramework::MainPanel;

class JoyStickRoadFormTest : public JoystickWorld {
protected:
    void SetUp() override {
        JoystickWorld::SetUp();
        UpdateManager::Instance();
        // Created up front because the tests fetch it through Existing() and use the result
        // without a null check.
        SpecialActionManager::Instance();
    }
};

TEST_F(JoyStickRoadFormTest, APressClosesAnOpenFormAndTheRoadKeepsItsObjectName) {
    Boot();
    bt::GameObject& object = world.CreateObject("Road4");
    object.AddComponent<bt::BoxCollider>().isTrigger = true;
    Road& road = object.AddComponent<Road>();
    road.nameLabel =
        &world.CreateObject("NameLabel", &object.GetTransform()).AddComponent<bt::WorldTextLabel>();
    RunFrames(1);
    MainPanel* main = UIManager::Instance()->Get<MainPanel>();
    ASSERT_NE(main, nullptr);
    main->ActiveRoadNameSpace(true, &road);
    // One and a half seconds let the form grow to full size, so the tap closes a form that really
    // stands.
    RunFrames(90);
    ASSERT_EQ(main->RoadNamespace->GetTransform().LocalScale(), bt::Vector3::One());

    Tap(kOpenGround);
    EXPECT_FALSE(MainPanel::roadNamespaceActive);
    EXPECT_FALSE(SpecialActionManager::Existing()->keyBoardUse);
    // Nothing was typed, so the label and the stored name both take the object's name.
    EXPECT_EQ(road.nameLabel->text, "Road4");
    EXPECT_EQ(PlayerPrefsHelp::GetString(road.IDName(), ""), "Road4");
    RunFrames(20);
    EXPECT_EQ(main->RoadNamespace->GetTransform().LocalScale(), bt::Vector3::Zero());
}

// The form counts as open at the start of a run, so the first press runs the closing once.
TEST_F(JoyStickRoadFormTest, TheFirstPressOfARunClosesTheFormThatCountsAsOpen) {
    Boot();
    // Set by hand, so that finding it false afterwards proves that the closing cleared it.
    SpecialActionManager::Existing()->keyBoardUse = true;
    ASSERT_TRUE(MainPanel::roadNamespaceActive);
    Tap(kOpenGround);
    EXPECT_FALSE(MainPanel::roadNamespaceActive);
    EXPECT_FALSE(SpecialActionManager::Existing()->keyBoardUse);
}

}  // namespace
