/*
 * Binds registered methods by name to JSON arguments and runs the resulting calls on objects.
 * Before each test the fixture registers the small types below in the global bt::TypeRegistry and
 * empties the shared list of calls. Its Bind helper parses the argument text and asks the type for
 * a call; when the binding is refused, the reason is left in problem. The registered methods do
 * nothing but append to the list, so comparing it with the expected lines shows what ran, in which
 * order and with which values.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/assets/TypeRegistry.h"
#include "platform/input/Key.h"
#include "tests/fixtures/TestWorld.h"

namespace {

// Every call is written down as one line, so a test sees what ran and with which values.
std::vector<std::string> calls;

class MethodLamp : public bt::Component {
public:
    void TurnOn() { calls.push_back("TurnOn"); }
    int Dim(int percent, const std::string& reason) {
        calls.push_back("Dim " + std::to_string(percent) + " " + reason);
        return percent;
    }
    // std::to_string prints a float with six decimals, so 0.5 is recorded as "Glow 0.500000 f2".
    void Glow(float seconds, bt::Key key) const {
        calls.push_back("Glow " + std::to_string(seconds) + " " + std::string(bt::KeyName(key)));
    }
    // A handle is the parameter kind that binding is expected to refuse, whatever the JSON holds.
    void Watch(bt::Handle<bt::GameObject>) { calls.push_back("Watch"); }
};
// Adds no methods of its own, so a method bound through it must come from MethodLamp.
class MethodStreetLamp : public MethodLamp {};
class MethodBench : public bt::Component {};

// The named base sits second in Sign, so seeing a Sign as a Board moves the pointer.
struct MethodPaint {
    // Gives this base a size. An empty base may take no room, and MethodBoard could then start at
    // the same address as MethodSign.
    int coats = 1;
};
struct MethodBoard {
    std::string text = "board";
    void Read() const { calls.push_back("Read " + text); }
};
struct MethodSign : MethodPaint, MethodBoard {};

// Runs before each test on the one global registry, so adding a type again must not pile up its
// methods: the expected "(it has: TurnOn, Dim, Glow, Watch)" names each of them once.
void RegisterMethodTypes() {
    bt::TypeRegistry& types = bt::TypeRegistry::Global();
    types.Add<MethodLamp>()
        .Method("TurnOn", &MethodLamp::TurnOn)
        .Method("Dim", &MethodLamp::Dim)
        .Method("Glow", &MethodLamp::Glow)
        .Method("Watch", &MethodLamp::Watch);
    types.Add<MethodStreetLamp>().Base<MethodLamp>();
    types.Add<MethodBench>();
    types.Add<MethodBoard>().Method("Read", &MethodBoard::Read);
    types.Add<MethodSign>().Base<MethodBoard>();
}

// The type must already be registered, as the result of the lookup is dereferenced directly.
const bt::TypeInfo& Info(const std::type_info& type) {
    return *bt::TypeRegistry::Global().Of(type);
}

class MethodRegistryTest : public TestWorld {
protected:
    void SetUp() override {
        RegisterMethodTypes();
        calls.clear();
    }
    // Clears the old reason first, so problem speaks of this binding alone. The argument text must
    // be well-formed JSON, since parse throws on bad syntax before any binding starts.
    bt::MethodCall Bind(const std::type_info& type, const char* name, const char* arguments) {
        problem.clear();
        return Info(type).BindMethod(name, nlohmann::json::parse(arguments), problem);
    }

    std::string problem;
};

TEST_F(MethodRegistryTest, ABoundMethodRunsWithItsArgumentsOnEveryCall) {
    auto& lamp = world.CreateObject("Lamp").AddComponent<MethodLamp>();
    struct Case {
        const char* name;
        const char* arguments;
        const char* call;
    };
    // Null and an empty array both mean no arguments. A key is given by its name, which KeyName
    // must return unchanged.
    const Case cases[] = {
        {"TurnOn", "null", "TurnOn"},
        {"TurnOn", "[]", "TurnOn"},
        {"Dim", R"([40, "night"])", "Dim 40 night"},
        {"Glow", R"([0.5, "f2"])", "Glow 0.500000 f2"},
    };
    for (const Case& c : cases) {
        calls.clear();
        bt::MethodCall call = Bind(typeid(MethodLamp), c.name, c.arguments);
        ASSERT_TRUE(call) << c.name << ": " << problem;
        bt::Component* object = &lamp;
        EXPECT_TRUE(call(object));
        // The second run shows that a call keeps its arguments: "Dim 40 night" has to appear
        // twice.
        EXPECT_TRUE(call(object));
        EXPECT_EQ(calls, (std::vector<std::string>{c.call, c.call})) << c.name;
    }
}

TEST_F(MethodRegistryTest, InheritedMethodsAreFoundAndCalledOnTheirOwnPartOfTheObject) {
    auto& street = world.CreateObject("Street").AddComponent<MethodStreetLamp>();
    bt::MethodCall dim = Bind(typeid(MethodStreetLamp), "Dim", R"([5, "dusk"])");
    ASSERT_TRUE(dim) << problem;
    EXPECT_TRUE(dim(static_cast<bt::Component*>(&street)));

    MethodSign sign;
    sign.text = "Main Street";
    ASSERT_NE(static_cast<void*>(static_cast<MethodBoard*>(&sign)), static_cast<void*>(&sign))
        << "the fixture must shift the base";
    // Read finds its text only if the pointer is moved from the whole MethodSign to its
    // MethodBoard part.
    bt::MethodCall read = Bind(typeid(MethodSign), "Read", "[]");
    ASSERT_TRUE(read) << problem;
    EXPECT_TRUE(read(&sign));
    EXPECT_EQ(calls, (std::vector<std::string>{"Dim 5 dusk", "Read Main Street"}));
}

TEST_F(MethodRegistryTest, AComponentOfAnotherTypeIsNotCalled) {
    bt::Component& bench = world.CreateObject("Bench").AddComponent<MethodBench>();
    // Binding sees the type and not the object, so it succeeds here. The mismatch comes out when
    // the call is handed a MethodBench and returns false.
    bt::MethodCall call = Bind(typeid(MethodLamp), "TurnOn", "[]");
    ASSERT_TRUE(call);
    EXPECT_FALSE(call(&bench));
    EXPECT_TRUE(calls.empty());
}

TEST_F(MethodRegistryTest, BindingsThatDoNotFitSayWhyAndGiveNoCall) {
    struct Case {
        const char* name;
        const char* arguments;
        const char* problem;
    };
    // Messages are compared whole. Arguments count from 1, and ["forty", 3] shows that a bad first
    // argument does not hide a bad second one. A JSON object where a list belongs is reported like
    // a wrong number of values.
    const Case cases[] = {
        {"Explode", "[]", "MethodLamp has no method \"Explode\" (it has: TurnOn, Dim, Glow, Watch)"},
        {"Dim", "[40]", "Dim takes 2 values (a whole number, a text), got [40]"},
        {"TurnOn", "[1]", "TurnOn takes 0 values, got [1]"},
        {"TurnOn", R"({"on": true})", "TurnOn takes 0 values, got {\"on\":true}"},
        {"Dim", R"(["forty", 3])",
         "Dim: argument 1: expected a whole number, got \"forty\"; argument 2: expected a text, got 3"},
        {"Glow", R"([1, "nokey"])",
         "Glow: argument 2: expected a key name (\"1\", \"a\", \"f1\", \"space\", ...), "
         "got \"nokey\""},
        {"Watch", R"([{"ref": "Lamp"}])", "Watch: argument 1: a reference (\"Lamp\") cannot be an argument"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(Bind(typeid(MethodLamp), c.name, c.arguments)) << c.name << " " << c.arguments;
        EXPECT_EQ(problem, c.problem);
    }
    EXPECT_FALSE(Bind(typeid(MethodBench), "TurnOn", "[]"));
    EXPECT_EQ(problem, "MethodBench has no method \"TurnOn\" (it has: none)");
}

}  // namespace
