/*
 * Checks the manager that turns debug key presses into actions through a table of keys and action
 * names. A test loads the manager from JSON, registers callbacks that write to ran, and then plays
 * scripted input frame by frame. Results are read from three places: the money total, the info
 * lines in the log and the ran list. The scene's manager has to be created before anything asks
 * for Instance, which otherwise makes one without keys.
 */
#include "framework/Manager/SpecialActionManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "framework/Manager/ManagerTypes.h"
#include "framework/Manager/MoneyManager.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/input/ScriptedInputSource.h"
#include "tests/fixtures/TestWorld.h"

namespace {

using ZOLVEK::Manager::MoneyManager;
using ZOLVEK::Manager::SpecialActionManager;
using Lines = std::vector<std::string>;
using Action = SpecialActionManager::Action;

// The whole log line is compared, colour tags included, so this text must match the manager's
// character for character.
std::string Ran(const char* action) {
    return std::string("<color=#00FF00>运行") + action + "事件</color>";
}

// The debug key table the game scene uses: digit keys 1 to 7 fire actions 1 to 7.
constexpr const char* kSceneTable = R"([
    {"key": "1", "specialAction": "GetMoney"},
    {"key": "2", "specialAction": "TimeScaleZero"},
    {"key": "3", "specialAction": "TimeScaleOne"},
    {"key": "4", "specialAction": "AddAsphalt"},
    {"key": "5", "specialAction": "ReGenerateDigArea"},
    {"key": "6", "specialAction": "EasyRoad"},
    {"key": "7", "specialAction": "GlobalCamera"}
])";

// Stands in for a level object that registers a debug callback, such as a road.
class ActionUser : public bt::Component {};

class SpecialActionManagerTest : public TestWorld {
protected:
    void SetUp() override { RegisterManagerTypes(); }

    // The manager as the scene would hold it, with the key table given as JSON.
    SpecialActionManager& Manager(const char* table) {
        // nlohmann reads a list of name and value pairs as an object and other lists as arrays.
        // The extra pair of braces around type and fields therefore makes components an array with
        // one object in it.
        nlohmann::json root = {{"name", "Debug"},
                               {"components",
                                {{{"type", "SpecialActionManager"},
                                  {"fields", {{"registKeyAction", nlohmann::json::parse(table)}}}}}}};
        bt::GameObject* object = assets.Instantiate(bt::Template{"Tests/Debug", "Debug.json", root});
        // This has to be EXPECT, because ASSERT returns without a value and won't compile in a
        // function that returns a reference.
        EXPECT_TRUE(assets.Errors().empty()) << assets.Errors().front().ToString();
        return *object->GetComponent<SpecialActionManager>();
    }
    // Plays the input lines from frame 1 on; call once per test.
    void Play(const std::string& script, int frames) {
        // Frames keep counting after Play returns, so a later RunFrames goes on with the rest of
        // the same script.
        input.emplace(bt::ScriptedInputSource::Parse(script, "keys"));
        engine.AddInputSource(*input);
        RunFrames(frames);
    }
    // Callbacks that write the action's name down, for every action but the manager's own.
    void RecordEveryAction() {
        // GetMoney is left out because the manager handles it itself, and its effect is read from
        // the money total instead. All these callbacks share this as their owner, so the action's
        // number is passed as well to tell them apart. The name is copied into a string that the
        // callback owns.
        for (const auto& [name, action] : SpecialActionNames)
            if (action != SpecialAction::None && action != SpecialAction::GetMoney)
                SpecialActionManager::Instance()->RegistSpecialAction(
                    action, Action::Keyed(
                                this, [this, name = std::string(name)] { ran.push_back(name); },
                                static_cast<int>(action)));
    }
    // Keeps the order in which the lines were logged, which the tests with several keys rely on.
    Lines InfoLines() const {
        Lines texts;
        for (const auto& line : log.Lines())
            if (line.level == bt::LogLevel::Info) texts.push_back(line.text);
        return texts;
    }
    int Money() { return MoneyManager::Instance()->Money(); }

    bt::AssetDatabase assets{BLACKTOP_SOURCE_DIR "/tests/fixtures/assets"};
    std::optional<bt::ScriptedInputSource> input;
    Lines ran;
};

struct KeyCase {
    // Becomes part of the test's name, so it must be unique in the list and hold letters, digits
    // or underscores.
    const char* name;
    const char* table;
    bool keyBoardUse;
    const char* script;
    int money;
    // Every fired action is expected here, GetMoney too, whereas ran below leaves GetMoney out
    // because no recording callback is registered for it.
    Lines logs;
    Lines ran;
};

class DebugKeyTest : public SpecialActionManagerTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(DebugKeyTest, PressedKeysFireTheirTableEntries) {
    const KeyCase& c = GetParam();
    // Loading comes before RecordEveryAction, so the callbacks land on the manager that has the
    // table.
    Manager(c.table).keyBoardUse = c.keyBoardUse;
    RecordEveryAction();
    // The scripts press keys in frames 1 and 2, and the third frame would reveal an action that
    // fired late or twice.
    Play(c.script, 3);
    EXPECT_EQ(Money(), c.money);
    EXPECT_EQ(InfoLines(), c.logs);
    EXPECT_EQ(ran, c.ran);
}

const char* kMoneyOnOne = R"([{"key": "1", "specialAction": "GetMoney"}])";

// With 6, 1 and 4 pressed in one frame, the log holds EasyRoad, GetMoney, AddAsphalt in press
// order rather than table order, ran holds the first and last, and money is 1000. In the case
// where 1 is let go as 7 goes down, money stays at 1000: a release that counted as a press would
// make it 2000.
INSTANTIATE_TEST_SUITE_P(
    SpecialActionManager, DebugKeyTest,
    ::testing::Values(
        KeyCase{"GetMoneyLogsInGreenAndGains1000",
                kMoneyOnOne,
                false,
                R"({"frame": 1, "key": "1"})",
                1000,
                {Ran("GetMoney")},
                {}},
        KeyCase{
            "NothingWhileTheKeyboardTypesText", kMoneyOnOne, true, R"({"frame": 1, "key": "1"})", 0, {}, {}},
        KeyCase{"TheFirstEntryOfAKeyWins",
                R"([{"key": "1", "specialAction": "EasyRoad"}, {"key": "1", "specialAction": "GetMoney"}])",
                false,
                R"({"frame": 1, "key": "1"})",
                0,
                {Ran("EasyRoad")},
                {"EasyRoad"}},
        KeyCase{"AnUnmappedKeyDoesNothing", kMoneyOnOne, false, R"({"frame": 1, "key": "9"})", 0, {}, {}},
        KeyCase{
            "SeveralKeysInOneFrameFireInTheOrderPressed",
            kSceneTable,
            false,
            "{\"frame\": 1, \"key\": \"6\"}\n{\"frame\": 1, \"key\": \"1\"}\n{\"frame\": 1, \"key\": \"4\"}",
            1000,
            {Ran("EasyRoad"), Ran("GetMoney"), Ran("AddAsphalt")},
            {"EasyRoad", "AddAsphalt"}},
        KeyCase{"AKeyLetGoWhileAnotherGoesDownFiresNothing",
                kSceneTable,
                false,
                "{\"frame\": 1, \"key\": \"1\"}\n{\"frame\": 2, \"key\": \"7\"}",
                1000,
                {Ran("GetMoney"), Ran("GlobalCamera")},
                {"GlobalCamera"}},
        KeyCase{"AnActionWithoutCallbacksStillLogs",
                R"([{"key": "space", "specialAction": "None"}])",
                false,
                R"({"frame": 1, "key": "space"})",
                0,
                {Ran("None")},
                {}}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST_F(SpecialActionManagerTest, TheSceneTableMapsEachDigitToItsAction) {
    Manager(kSceneTable);
    RecordEveryAction();
    std::string script;
    // Digit 1 is pressed in frame 2 and digit 7 in frame 14, with a frame between presses, so 15
    // frames cover them all. Digit 1 pays money, which leaves six names for ran.
    for (int digit = 1; digit <= 7; ++digit)
        script +=
            "{\"frame\": " + std::to_string(digit * 2) + ", \"key\": \"" + std::to_string(digit) + "\"}\n";
    Play(script, 15);
    EXPECT_EQ(Money(), 1000);
    EXPECT_EQ(ran, (Lines{"TimeScaleZero", "TimeScaleOne", "AddAsphalt", "ReGenerateDigArea", "EasyRoad",
                          "GlobalCamera"}));
}

TEST_F(SpecialActionManagerTest, EveryCallbackOfAnActionRunsInOrderWhileItsOwnerLives) {
    Manager(kSceneTable);
    SpecialActionManager& manager = *SpecialActionManager::Instance();
    ActionUser& road1 = world.CreateObject("Road1").AddComponent<ActionUser>();
    ActionUser& road2 = world.CreateObject("Road2").AddComponent<ActionUser>();
    // Passing the road as well ties the callback to that component's life. The late callback below
    // is registered without one, which is why it is still there after the level is cleared.
    manager.RegistSpecialAction(SpecialAction::EasyRoad, road1,
                                Action::Keyed(&road1, [&] { ran.push_back("road1"); }));
    manager.RegistSpecialAction(SpecialAction::EasyRoad, road2, Action::Keyed(&road2, [&] {
                                    ran.push_back("road2");
                                    // Joins from the next press on.
                                    manager.RegistSpecialAction(
                                        SpecialAction::EasyRoad,
                                        Action::Keyed(this, [&] { ran.push_back("late"); }));
                                }));
    // Four frames cover the presses in 1 and 3. The first runs road1 and road2, and road2 adds a
    // late callback that does not join the press in progress. The second runs both roads and that
    // one late callback, while road2 adds another.
    Play("{\"frame\": 1, \"key\": \"6\"}\n{\"frame\": 3, \"key\": \"6\"}\n{\"frame\": 5, \"key\": \"6\"}", 4);
    EXPECT_EQ(ran, (Lines{"road1", "road2", "road1", "road2", "late"}));

    ran.clear();
    world.ClearLevel();  // the roads go, the manager survives
    // Plays frames 5 and 6, so the press in frame 5 finds the two late callbacks and neither road.
    RunFrames(2);
    EXPECT_EQ(ran, (Lines{"late", "late"})) << "the roads' callbacks are gone; the late one was added twice";
}

TEST_F(SpecialActionManagerTest, InstanceMakesAManagerThatGivesMoneyOnceStartedButHasNoKeys) {
    // No manager was loaded here, so Instance creates one on an object of its own. Its table has
    // no rows, and the press of 1 therefore neither pays nor logs.
    SpecialActionManager* manager = SpecialActionManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetGameObject().Name(), "[SpecialActionManager]");
    EXPECT_FALSE(manager->keyBoardUse);
    Play(R"({"frame": 1, "key": "1"})", 2);
    EXPECT_EQ(Money(), 0);
    EXPECT_TRUE(InfoLines().empty());
}

TEST_F(SpecialActionManagerTest, TableRowsThatCanNeverFireAreReportedByIndex) {
    // Rows are counted from 0, so the good first row is [0] and the two reported ones are [1] and
    // [2]. No frame is run: the warnings are already there after loading. They don't switch the
    // row off, as a key bound to None still logs its line when pressed.
    Manager(R"([{"key": "1", "specialAction": "GetMoney"}, {"specialAction": "EasyRoad"},
               {"key": "2", "specialAction": "None"}])");
    Lines warnings;
    for (const auto& line : log.Lines())
        if (line.level == bt::LogLevel::Warning) warnings.push_back(line.text);
    EXPECT_EQ(warnings,
              (Lines{"SpecialActionManager on Debug: registKeyAction[1] has no key, so it does nothing",
                     "SpecialActionManager on Debug: registKeyAction[2] fires the action None, so it "
                     "does nothing"}));
}

TEST_F(SpecialActionManagerTest, BadTableDataIsReportedWithFileObjectAndField) {
    // The helper Manager expects a load without errors, so the template is built by hand here.
    nlohmann::json root =
        nlohmann::json::parse(R"({"name": "Debug", "components": [{"type": "SpecialActionManager",
        "fields": {"registKeyAction": [{"key": "F13", "specialAction": "GetMoney"}]}}]})");
    assets.Instantiate(bt::Template{"Tests/Debug", "Debug.json", root});
    ASSERT_EQ(assets.Errors().size(), 1u);
    const std::string error = assets.Errors().front().ToString();
    // Searching for the parts lets the wording around them change, as long as the file, the field
    // and the bad value are all named.
    EXPECT_NE(error.find("Debug.json"), std::string::npos) << error;
    EXPECT_NE(error.find("registKeyAction"), std::string::npos) << error;
    EXPECT_NE(error.find("\"F13\""), std::string::npos) << error;
}

}  // namespace
