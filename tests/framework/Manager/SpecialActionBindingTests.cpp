/*
 * Checks how a key on one object calls a method on another by name. Build creates a shop and a
 * sibling key component from JSON, Script queues key presses, and RunFrames then plays them, so a
 * test needs them in that order. A call that gets through adds a line to the shared calls list,
 * while a binding that can't work shows up as an error in the log. The tests compare both lists
 * whole, so an extra call or error fails them too.
 */
#include "framework/Manager/RegistSpecialAction.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "framework/Manager/ManagerTypes.h"
#include "framework/Manager/SpecialActionManager.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/input/ScriptedInputSource.h"
#include "tests/fixtures/TestWorld.h"

namespace {

using ZOLVEK::Manager::SpecialActionManager;
using Lines = std::vector<std::string>;

// What the shops were asked to do, kept apart from them so it outlives a destroyed shop.
Lines calls;

// A component with methods a debug key may name.
class BindingShop : public bt::Component {
public:
    void Restock() { calls.push_back("Restock"); }
    void Discount(int percent, const std::string& reason) {
        calls.push_back("Discount " + std::to_string(percent) + " " + reason);
    }
};

class BindingTest : public TestWorld {
protected:
    // The list lives at namespace scope and would carry over from test to test, hence the clear.
    // The types must be registered before Build, whose JSON names them as text. The order of the
    // two methods matters as well: an expected error below lists them as "Restock, Discount".
    void SetUp() override {
        calls.clear();
        RegisterManagerTypes();
        bt::TypeRegistry::Global()
            .Add<BindingShop>()
            .Method("Restock", &BindingShop::Restock)
            .Method("Discount", &BindingShop::Discount);
    }

    // A shop and, beside it, a key bound to it with the given fields.
    void Build(const char* bindingFields) {
        nlohmann::json root = nlohmann::json::parse(R"({"name": "Debug", "children": [
            {"name": "Shop", "components": [{"type": "BindingShop"}]},
            {"name": "Key", "components": [{"type": "RegistSpecialAction"}]}]})");
        // Child 1 is the Key object, so swapping the two children above would put the fields on
        // the shop.
        root["children"][1]["components"][0]["fields"] = nlohmann::json::parse(bindingFields);
        bt::GameObject* debug = assets.Instantiate(bt::Template{"Tests/Keys", "Keys.json", root});
        // A failed ASSERT leaves Build but not the test that called it, which then goes on with
        // shop still null.
        ASSERT_NE(debug, nullptr);
        ASSERT_TRUE(assets.Errors().empty()) << assets.Errors().front().ToString();
        shop = &debug->GetTransform().Find("Shop")->Owner();
    }
    // The input lines play from frame 1 on; call once per test.
    void Script(const char* lines) {
        // The source is a fixture member so that it stays alive through later RunFrames calls in
        // the same test.
        input.emplace(bt::ScriptedInputSource::Parse(lines, "keys"));
        engine.AddInputSource(*input);
    }
    Lines Errors() const {
        Lines texts;
        for (const auto& line : log.Lines())
            if (line.level == bt::LogLevel::Error) texts.push_back(line.text);
        return texts;
    }

    bt::AssetDatabase assets{BLACKTOP_SOURCE_DIR "/tests/fixtures/assets"};
    std::optional<bt::ScriptedInputSource> input;
    bt::GameObject* shop = nullptr;
};

TEST_F(BindingTest, TheKeyRunsTheNamedMethodWithItsValuesOnEachPress) {
    Build(R"({"keyCode": "g", "target": {"ref": "../Shop#BindingShop"}, "methodInfo": "Discount",
              "parameterValues": [20, "sale"], "index": 1})");
    // Frames 2 and 4 match although one says "g" and the other "G", and "h" in frame 3 matches
    // nothing, so two calls are expected.
    Script("{\"frame\": 2, \"key\": \"g\"}\n{\"frame\": 3, \"key\": \"h\"}\n{\"frame\": 4, \"key\": \"G\"}");
    RunFrames(5);
    EXPECT_EQ(calls, (Lines{"Discount 20 sale", "Discount 20 sale"}));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(BindingTest, NothingRunsWhileTheKeyboardTypesTextOrOnceTheTargetIsGone) {
    Build(R"({"keyCode": "r", "target": {"ref": "../Shop"}, "methodInfo": "Restock"})");
    Script("{\"frame\": 1, \"key\": \"r\"}\n{\"frame\": 3, \"key\": \"r\"}\n{\"frame\": 5, \"key\": \"r\"}");
    // The three presses meet three states: frame 1 falls in the two frames with the flag set and
    // is dropped, frame 3 comes after it is cleared and runs Restock, and frame 5 comes after the
    // shop is destroyed.
    SpecialActionManager::Instance()->keyBoardUse = true;
    RunFrames(2);
    EXPECT_TRUE(calls.empty());

    SpecialActionManager::Instance()->keyBoardUse = false;
    RunFrames(2);
    EXPECT_EQ(calls, Lines{"Restock"});

    // A target that has gone away is not an error, unlike a binding that had no target from the
    // start.
    world.DestroyImmediate(*shop);
    RunFrames(2);
    EXPECT_EQ(calls, Lines{"Restock"});
    EXPECT_TRUE(Errors().empty());
}

struct BadBinding {
    const char* fields;
    const char* error;  // empty: silently bound to nothing
};

class BadBindingTest : public BindingTest, public ::testing::WithParamInterface<BadBinding> {};

TEST_P(BadBindingTest, IsReportedOnceWithItsObjectAndTheKeyThenDoesNothing) {
    Build(GetParam().fields);
    // Two presses show that the error is not repeated: if it were logged per press, the list would
    // hold two lines.
    Script("{\"frame\": 1, \"key\": \"r\"}\n{\"frame\": 3, \"key\": \"r\"}");
    RunFrames(4);
    EXPECT_TRUE(calls.empty());
    const std::string error = GetParam().error;
    EXPECT_EQ(Errors(), error.empty() ? Lines{} : Lines{error});
}

// The rows with an error text cover a misspelt method, a value of the wrong type, too many values
// and no target. Arguments are counted from 1 in the text, so "half", the first value, is argument
// 1.
INSTANTIATE_TEST_SUITE_P(
    RegistSpecialAction, BadBindingTest,
    ::testing::Values(
        BadBinding{
            R"({"keyCode": "r", "target": {"ref": "../Shop"}, "methodInfo": "Restok"})",
            "RegistSpecialAction on Debug/Key: methodInfo \"Restok\": BindingShop has no method \"Restok\" "
            "(it has: Restock, Discount)"},
        BadBinding{
            R"({"keyCode": "r", "target": {"ref": "../Shop"}, "methodInfo": "Discount",
                       "parameterValues": ["half", "sale"]})",
            "RegistSpecialAction on Debug/Key: methodInfo \"Discount\": Discount: argument 1: expected a "
            "whole number, got \"half\""},
        BadBinding{
            R"({"keyCode": "r", "target": {"ref": "../Shop"}, "methodInfo": "Restock",
                       "parameterValues": [1]})",
            "RegistSpecialAction on Debug/Key: methodInfo \"Restock\": Restock takes 0 values, got [1]"},
        BadBinding{R"({"keyCode": "r", "methodInfo": "Restock"})",
                   "RegistSpecialAction on Debug/Key: methodInfo \"Restock\" has no target to run on"},
        BadBinding{R"({"keyCode": "r", "target": {"ref": "../Shop"}})", ""},
        BadBinding{R"({"target": {"ref": "../Shop"}, "methodInfo": "Restock"})", ""}));

TEST_F(BindingTest, AKeyNameThatIsNoKeyIsADataError) {
    // Build asserts that loading gave no errors, so this test makes its own template. The bad key
    // name already fails in Instantiate, before a frame runs.
    nlohmann::json root = nlohmann::json::parse(
        R"({"name": "Key", "components": [{"type": "RegistSpecialAction", "fields": {"keyCode": "hyper"}}]})");
    EXPECT_EQ(assets.Instantiate(bt::Template{"Tests/Key", "Key.json", root}), nullptr);
    ASSERT_EQ(assets.Errors().size(), 1u);
    EXPECT_EQ(assets.Errors().front().file, "Key.json");
    EXPECT_EQ(assets.Errors().front().field, "RegistSpecialAction.keyCode");
}

}  // namespace
