/*
 * Loads object templates and scenes from JSON files through bt::AssetDatabase and checks the
 * objects that come out, the references between them and the errors reported. Mover and Pad are
 * components made for these tests; their registered fields are what the templates fill in. A
 * template's values and references must be in place before OnCreated runs, which Mover records.
 * One fixture database holds good files and the other holds deliberate mistakes, while further
 * tests use a scene folder, files written to a temporary folder or a template built in memory.
 * Errors gather in the database that met them, so tests that count errors depend on a database of
 * their own.
 */
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/TypeRegistry.h"
#include "tests/fixtures/TestFiles.h"
#include "tests/fixtures/TestWorld.h"

namespace {

enum class Pace { Slow, Fast };

// A record with a handle inside, so that a reference can sit within a record within a list.
struct Stop {
    bt::Handle<bt::GameObject> at;
    float wait = 0;
};

// Holds references in the places where a template may put them: directly, in a list, in a list of
// records and in an optional. Plain values next to them take part in the checks of types and
// ranges.
class Mover : public bt::Component {
public:
    float speed = 0;
    Pace kind = Pace::Slow;
    bt::Color tint;
    bt::Handle<bt::GameObject> target;
    // Points at a component, whereas target points at an object, so the two are resolved
    // differently from a path.
    bt::Handle<Mover> buddy;
    std::vector<bt::Handle<bt::GameObject>> others;
    std::vector<Stop> stops;
    std::optional<bt::Handle<bt::GameObject>> spare;
    bt::TemplateRef prefab;
    int laps = 0;
    // Stays -1 until OnCreated runs. It is not registered, so neither a template nor a copy of the
    // fields can set it.
    int createdWithSpeed = -1;

protected:
    // The cast cuts off the fraction: a speed of 2.5 set before the hook gives 2, and a hook that
    // ran too early would record 0.
    void OnCreated() override { createdWithSpeed = static_cast<int>(speed); }
};

// A pad that cannot work without its tray and its stations.
class Pad : public bt::Component {
public:
    bt::Handle<bt::GameObject> tray;
    std::vector<bt::Handle<bt::GameObject>> stations;
    // Not marked as required, so leaving it out must not be reported.
    float speed = 0;
};

void RegisterTestTypes() {
    bt::EnumInfo<Pace>::Register("Pace", {{"Slow", Pace::Slow}, {"Fast", Pace::Fast}});
    bt::TypeRegistry::Global().Add<Stop>().Field("at", &Stop::at).Field("wait", &Stop::wait);
    bt::TypeRegistry::Global()
        .Add<Mover>()
        .Field("speed", &Mover::speed)
        .Field("kind", &Mover::kind)
        .Field("tint", &Mover::tint)
        .Field("target", &Mover::target)
        .Field("buddy", &Mover::buddy)
        .Field("others", &Mover::others)
        .Field("stops", &Mover::stops)
        .Field("spare", &Mover::spare)
        .Field("prefab", &Mover::prefab)
        .Field("laps", &Mover::laps);
    bt::TypeRegistry::Global()
        .Add<Pad>()
        .Field("tray", &Pad::tray, {bt::Required()})
        .Field("stations", &Pad::stations, {bt::Required()})
        .Field("speed", &Pad::speed);
}

class TemplateTest : public TestWorld {
protected:
    // Runs after the databases below are constructed but before the test body, so the types are
    // known by the time the first template is loaded.
    void SetUp() override { RegisterTestTypes(); }
    bt::AssetDatabase assets{BLACKTOP_SOURCE_DIR "/tests/fixtures/assets"};
    bt::AssetDatabase badAssets{BLACKTOP_SOURCE_DIR "/tests/fixtures/bad-assets"};
};

TEST_F(TemplateTest, InstantiationBuildsTheTreeWithFieldsAndReferencesBeforeCreationHooks) {
    bt::GameObject* toll = assets.Instantiate("Prefabs/Toll");
    ASSERT_NE(toll, nullptr);
    // The streamed text is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(assets.Errors().empty()) << assets.Errors().front().ToString();

    auto* mover = toll->GetComponent<Mover>();
    ASSERT_NE(mover, nullptr);
    EXPECT_FLOAT_EQ(mover->speed, 2.5f);
    EXPECT_EQ(mover->createdWithSpeed, 2) << "fields are set before the creation hook";
    EXPECT_EQ(mover->kind, Pace::Fast);
    EXPECT_EQ(mover->tint.ToHexRGB(), "FFEB04");
    EXPECT_FLOAT_EQ(toll->GetTransform().LocalScale().y, 2.0f);
    // The rotation is computed in floating point, hence the small tolerance around a forward
    // direction along x.
    EXPECT_NEAR(toll->GetTransform().Forward().x, 1.0f, 1e-5f);

    // Find gives null for a child that is not there. Checking first turns a missing child into a
    // failed assertion and not a crash.
    bt::GameObject* cash = toll->GetTransform().Find("Cash") ? &toll->GetTransform().Find("Cash")->Owner() : nullptr;
    ASSERT_NE(cash, nullptr);
    EXPECT_EQ(mover->target.Get(), cash);
    EXPECT_EQ(mover->buddy.Get(), cash->GetComponent<Mover>());
    EXPECT_EQ(cash->GetComponent<Mover>()->target.Get(), cash) << "'..' climbs to the parent";
    EXPECT_EQ(cash->Tag(), "Money");
    EXPECT_EQ(cash->Layer(), 9);
    ASSERT_EQ(mover->others.size(), 2u);
    EXPECT_EQ(mover->others[1].Get(), toll);
    ASSERT_TRUE(mover->prefab);
    EXPECT_EQ(mover->prefab.asset->assetPath, "Prefabs/Coin");

    bt::GameObject& coin = mover->others[0]->GetTransform().Owner();
    EXPECT_EQ(coin.Name(), "Coin");
    EXPECT_FALSE(coin.ActiveSelf());
    EXPECT_FLOAT_EQ(coin.GetComponent<Mover>()->speed, 7.0f) << "overrides reach nested templates";
    EXPECT_EQ(coin.GetComponent<Mover>()->createdWithSpeed, -1) << "an inactive object is not created yet";
}

TEST_F(TemplateTest, ASceneMakesItsChildrenRootsAndResolvesReferencesFromThoseRoots) {
    // A database of its own, as scenes lie in a separate fixture folder.
    bt::AssetDatabase scenes{BLACKTOP_SOURCE_DIR "/tests/fixtures/scene"};
    ASSERT_TRUE(scenes.LoadScene("Town"));
    EXPECT_TRUE(scenes.Errors().empty()) << scenes.Errors().front().ToString();
    bt::GameObject* bank = world.FindByPath("Bank");
    bt::GameObject* clerk = world.FindByPath("Clerk");
    ASSERT_NE(bank, nullptr);
    ASSERT_NE(clerk, nullptr);
    EXPECT_EQ(bank->GetTransform().Parent(), nullptr);
    EXPECT_EQ(world.FindByPath("Town"), nullptr) << "the scene's own root is only a folder";
    auto* mover = clerk->GetComponent<Mover>();
    // Paths in the world start at the scene's children, so Vault is found as "Bank/Vault" with no
    // "Town" in front.
    EXPECT_EQ(mover->target.Get(), world.FindByPath("Bank/Vault"));
    ASSERT_EQ(mover->others.size(), 2u);
    EXPECT_EQ(mover->others[0].Get(), bank);
    EXPECT_EQ(mover->others[1].Get(), clerk);
}

// The nested template's references are still waiting for the tree when the override replaces
// them: the override's list, longer or empty, is what stays, and nothing is written where the old
// list was.
TEST_F(TemplateTest, OverridesReplaceTheReferencesANestedTemplateSet) {
    bt::GameObject* convoy = assets.Instantiate("Prefabs/Convoy");
    ASSERT_NE(convoy, nullptr);
    EXPECT_TRUE(assets.Errors().empty()) << assets.Errors().front().ToString();
    // Dereferences the result directly, so it may only be given paths that exist below Convoy.
    auto find = [&](const char* path) { return &convoy->GetTransform().Find(path)->Owner(); };

    auto* lead = find("Lead")->GetComponent<Mover>();
    // Collected as plain pointers so that one comparison covers length, order and repeats:
    // Lead/Guard is expected both first and last.
    std::vector<bt::GameObject*> others;
    for (const auto& other : lead->others) others.push_back(other.Get());
    EXPECT_EQ(others, (std::vector<bt::GameObject*>{find("Lead/Guard"), find("Lead/Driver"), find("Lead"),
                                                    find("Tail"), find("Lead/Guard")}));
    EXPECT_EQ(lead->target.Get(), find("Lead/Driver")) << "what the override leaves alone stays";
    ASSERT_EQ(lead->stops.size(), 2u) << "references inside records inside lists";
    EXPECT_EQ(lead->stops[0].at.Get(), find("Lead/Driver"));
    EXPECT_FLOAT_EQ(lead->stops[0].wait, 2.0f);
    EXPECT_EQ(lead->stops[1].at.Get(), find("Tail"));
    ASSERT_TRUE(lead->spare.has_value());
    EXPECT_EQ(lead->spare->Get(), find("Lead/Guard"));

    auto* rear = find("Rear")->GetComponent<Mover>();
    // The empty list and the null are overrides in their own right. References from the nested
    // template that are resolved late must not fill these fields again.
    EXPECT_TRUE(rear->others.empty());
    EXPECT_FALSE(rear->target.IsSet()) << "a null override clears the nested reference";
}

TEST_F(TemplateTest, ASceneIsKnownByItsOwnFileWhereverItLies) {
    bt::AssetDatabase scenes{BLACKTOP_SOURCE_DIR "/tests/fixtures/scene"};
    std::vector<bt::DataError> errors = scenes.CheckAll();
    EXPECT_TRUE(errors.empty()) << errors.front().ToString() << " (checked as a scene: \"/\" starts at its roots)";

    // Toll is a good template but not marked as a scene, so loading it as one must create nothing
    // and leave a single error.
    EXPECT_FALSE(assets.LoadScene("Prefabs/Toll"));
    EXPECT_EQ(world.ObjectCount(), 0);
    ASSERT_EQ(assets.Errors().size(), 1u);
    EXPECT_EQ(assets.Errors().front().ToString(), BLACKTOP_SOURCE_DIR
              "/tests/fixtures/assets/Prefabs/Toll.json: not a scene: a scene's root says \"scene\": true");

    // The returned object is ignored, since only the reported errors matter here.
    badAssets.Instantiate("Prefabs/BadScene");
    const std::string file = BLACKTOP_SOURCE_DIR "/tests/fixtures/bad-assets/Prefabs/BadScene.json";
    std::vector<std::string> reported;
    for (const bt::DataError& e : badAssets.Errors()) reported.push_back(e.ToString());
    EXPECT_EQ(reported, (std::vector<std::string>{
                            file + ": BadScene: \"scene\" must be true or false, got \"yes\"",
                            file + ": BadScene/Inner: unknown key \"scene\"",
                        }))
        << "only a file's root says whether it is a scene";
}

TEST_F(TemplateTest, CopiesKeepValuesAndPointReferencesIntoTheCopy) {
    bt::GameObject* toll = assets.Instantiate("Prefabs/Toll");
    ASSERT_NE(toll, nullptr);
    // Copy is static and works from the live object, not from its template.
    bt::GameObject* copy = bt::AssetDatabase::Copy(*toll);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "Toll");
    auto* mover = copy->GetComponent<Mover>();
    EXPECT_FLOAT_EQ(mover->speed, 2.5f);
    // A reference to something inside the copied tree has to follow the copy. Pointing at the
    // original's Cash would tie the two objects together.
    EXPECT_EQ(mover->target.Get(), &copy->GetTransform().Find("Cash")->Owner());
    EXPECT_NE(mover->target.Get(), toll->GetComponent<Mover>()->target.Get());
    // Shows that the creation hook ran on the copy, after its speed was set, because this field is
    // not registered and so is not copied.
    EXPECT_EQ(mover->createdWithSpeed, 2);
}

TEST_F(TemplateTest, EachDataErrorIsReportedOnceWithFileObjectAndFieldAndOnlyThatObjectIsLeftOut) {
    bt::GameObject* root = badAssets.Instantiate("Prefabs/Mistakes");
    // Repeated on purpose: meeting the same mistakes again must add nothing to the errors or the
    // log.
    badAssets.Instantiate("Prefabs/Mistakes");
    ASSERT_NE(root, nullptr);

    std::vector<std::string> survivors;
    for (bt::Transform* child : root->GetTransform().Children()) survivors.push_back(child->Owner().Name());
    // Each of the other children holds one mistake and is left out, while the root and the
    // faultless child remain.
    EXPECT_EQ(survivors, std::vector<std::string>{"Fine"});

    const std::string file = BLACKTOP_SOURCE_DIR "/tests/fixtures/bad-assets/Prefabs/Mistakes.json";
    // Compared in order, with the object's path and then the component and field, so a reader of
    // the message can find the spot in the file.
    const std::vector<std::string> expected = {
        file + ": Mistakes/UnknownType: unknown component type \"Teleporter\"",
        file + ": Mistakes/WrongType: Mover.speed: expected a number, got \"fast\"",
        file + ": Mistakes/UnknownField: Mover.sped: unknown field",
        file + ": Mistakes/MissingAsset: Mover.prefab: missing asset \"Prefabs/Ghost\"",
        file + ": Mistakes/BadEnum: Mover.kind: expected one of Slow Fast, got \"Sideways\"",
        file + ": Mistakes/Dangling: Mover.target: dangling reference \"../Nowhere\"",
    };
    std::vector<std::string> reported;
    for (const bt::DataError& e : badAssets.Errors())
        if (e.file == file) reported.push_back(e.ToString());
    EXPECT_EQ(reported, expected);
    // Ties the log to the list: one logged error for each stored one.
    EXPECT_EQ(log.Count(bt::LogLevel::Error), static_cast<int>(badAssets.Errors().size()))
        << "a second instantiation reports nothing new";
}

TEST_F(TemplateTest, MalformedOrMissingTemplatesGiveNothingAndSayWhy) {
    EXPECT_EQ(badAssets.Instantiate("Prefabs/Broken"), nullptr);
    EXPECT_EQ(badAssets.Instantiate("Prefabs/Absent"), nullptr);
    // Climbs out of the folder, and must be refused for that reason, not merely as a missing file.
    EXPECT_EQ(badAssets.Instantiate("../outside"), nullptr);
    EXPECT_TRUE(log.Contains("Broken.json: malformed JSON"));
    EXPECT_TRUE(log.Contains("missing asset \"Prefabs/Absent\""));
    EXPECT_TRUE(log.Contains("leaves the assets folder"));
    EXPECT_EQ(world.ObjectCount(), 0);
}

// A chain of objects, each the only child of the one before; the innermost one is `innermost`.
std::string NestedChildren(int depth, const std::string& innermost) {
    std::string text;
    // Each round opens an object and an array, so a depth of 30 gives 60 levels of JSON, and the
    // innermost object makes 61, still within the limit of 64.
    for (int i = 0; i < depth; ++i) text += R"({"name": "N", "children": [)";
    text += innermost;
    for (int i = 0; i < depth; ++i) text += "]}";
    return text;
}

TEST_F(TemplateTest, DeepHugeOrOutOfRangeDataIsRefusedNamingWhereAndTheRestLoads) {
    // The start of a template left open inside the component. A case appends the fields object and
    // then "}]}" to close the component, the list and the root.
    const std::string moverWith = R"({"name": "Bad", "components": [{"type": "Mover", "fields": )";
    // The numbers lie just past what the target can hold or far beyond it. A float ends near
    // 3.4e38, so 1e39 would become infinite; a 32-bit int ends at 2147483647, so 3000000000 does
    // not fit, and 4294967296 cut to 32 bits would turn into layer 0. In the nested template case
    // each file parses at 61 levels, but Bad, Inner and Innermost together chain more than 90
    // objects. Inner with Innermost stays just above 60, so Bad alone is reported.
    const struct {
        const char* name;
        std::string bad;
        std::vector<std::pair<std::string, std::string>> nested;  // templates the bad one nests, by name
        // Only a part of the expected message, as the full text starts with a temporary path.
        std::string told;
    } cases[] = {
        {"children 20000 deep", NestedChildren(20000, R"({"name": "Leaf"})"), {},
         "Bad.json: malformed JSON: nested deeper than 64 levels at line 1"},
        {"a field 100000 deep", moverWith + R"({"speed": )" + std::string(100000, '[') + std::string(100000, ']') + "}}]}",
         {}, "Bad.json: malformed JSON: nested deeper than 64 levels"},
        {"a raw array file 100000 deep", std::string(100000, '[') + std::string(100000, ']'), {},
         "Bad.json: malformed JSON: nested deeper than 64 levels"},
        {"objects deeper than 64 through nested templates", NestedChildren(30, R"({"template": "Prefabs/Inner"})"),
         {{"Inner", NestedChildren(30, R"({"template": "Prefabs/Innermost"})")},
          {"Innermost", NestedChildren(30, R"({"name": "Leaf"})")}},
         "objects nest deeper than 64 levels"},
        {"a float field of 1e39", moverWith + R"({"speed": 1e39}}]})", {},
         "Bad.json: Bad: Mover.speed: expected a finite number a float holds, got 1e+39"},
        {"a colour of -1e300", moverWith + R"({"tint": [1, -1e300, 0]}}]})", {}, "Bad: Mover.tint: expected a colour"},
        {"an int field of 1e20", moverWith + R"({"laps": 1e20}}]})", {},
         "Bad: Mover.laps: expected a whole number an int holds, got 1e+20"},
        {"an int field of 3000000000", moverWith + R"({"laps": 3000000000}}]})", {},
         "Bad: Mover.laps: expected a whole number an int holds, got 3000000000"},
        {"a list element of 1e39", moverWith + R"({"stops": [{"wait": 1e39}]}}]})", {}, "expected a finite number"},
        {"a position of 1e39", R"({"name": "Bad", "transform": {"position": [0, 1e39, 0]}})", {}, "Bad: transform: wrong value"},
        {"a scale of 1e39", R"({"name": "Bad", "transform": {"scale": 1e39}})", {}, "Bad: transform: wrong value"},
        {"a layer of 2^32", R"({"name": "Bad", "layer": 4294967296})", {}, "Bad: layer: wrong value 4294967296"},
        {"a huge text for a number", moverWith + R"({"speed": ")" + std::string(1 << 20, 'x') + "\"}}]}", {},
         "Bad: Mover.speed: expected a number, got \"xxxx"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own folder, so CheckAll finds only the files written for that case.
        const std::string root = FreshTempPath("assets");
        std::filesystem::create_directories(root + "/Prefabs");
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before the database reads it.
        std::ofstream(root + "/Prefabs/Bad.json") << c.bad;
        std::ofstream(root + "/Prefabs/Fine.json") << R"({"name": "Fine", "components": [{"type": "Mover"}]})";
        for (const auto& [name, text] : c.nested) std::ofstream(root + "/Prefabs/" + name + ".json") << text;
        bt::AssetDatabase database(root);
        const std::vector<bt::DataError> errors = database.CheckAll();
        // Exactly one error: the bad file must not be reported twice, and Fine must not be drawn
        // in.
        ASSERT_EQ(errors.size(), 1u) << errors.back().ToString().substr(0, 300);
        EXPECT_NE(errors[0].ToString().find(c.told), std::string::npos) << errors[0].ToString().substr(0, 300);
        // Measured relative to the folder's path, whose length varies. With a text of 1048576
        // characters in one case, quoting the value in full would break this bound at once.
        EXPECT_LT(errors[0].ToString().size(), root.size() + 300) << "a message quotes only a short excerpt";
        // Uses the same database that has just refused the bad file, which shows that the refusal
        // leaves it working.
        EXPECT_NE(database.Instantiate("Prefabs/Fine"), nullptr);
    }
}

TEST_F(TemplateTest, CheckAllVisitsEveryFileWithoutRunningHooks) {
    EXPECT_TRUE(assets.CheckAll().empty());
    EXPECT_EQ(world.ObjectCount(), 0);
    std::vector<bt::DataError> errors = badAssets.CheckAll();
    // The count is tied to the fixture folder: a mistake added to or removed from its files
    // changes it.
    EXPECT_EQ(errors.size(), 9u);  // the malformed file, the six mistakes and two bad scene markers
}

TEST_F(TemplateTest, RequiredFieldsLeftEmptyAreReportedOnceAndTheObjectStays) {
    // Builds the template in memory, so each case can vary the fields without a file. In this JSON
    // library a braced list of pairs that start with a string becomes an object, and other lists
    // become arrays, which is why components and children carry an extra pair of braces. Tray and
    // Belt are there for the references to find.
    const auto pad = [](nlohmann::json fields) {
        return bt::Template{"Prefabs/Pad", "Pad.json",
                            {{"name", "Pad"},
                             {"components", {{{"type", "Pad"}, {"fields", std::move(fields)}}}},
                             {"children", {{{"name", "Tray"}}, {{"name", "Belt"}}}}}};
    };
    const struct {
        const char* name;
        // Empty values are spelled out as object() and array(), since empty braces would give
        // null.
        nlohmann::json fields;
        std::vector<std::string> reported;
    } cases[] = {
        {"all set", {{"tray", {{"ref", "Tray"}}}, {"stations", {{{"ref", "Belt"}}}}}, {}},
        {"nothing set", nlohmann::json::object(),
         {"Pad.json: Pad: Pad.tray: is required but left empty",
          "Pad.json: Pad: Pad.stations: is required but left empty"}},
        {"an empty list", {{"tray", {{"ref", "Tray"}}}, {"stations", nlohmann::json::array()}},
         {"Pad.json: Pad: Pad.stations: is required but left empty"}},
    };
    for (const auto& c : cases) {
        // A new database for each case, so errors reported earlier neither add to this case nor
        // suppress its own reports.
        bt::AssetDatabase fresh{BLACKTOP_SOURCE_DIR "/tests/fixtures/assets"};
        bt::GameObject* made = fresh.Instantiate(pad(c.fields));
        // The second instantiation must not report the same empty fields again, so the expected
        // lists name each field once.
        fresh.Instantiate(pad(c.fields));
        EXPECT_NE(made, nullptr) << c.name << ": the object stays, to stand idle";
        std::vector<std::string> reported;
        for (const bt::DataError& e : fresh.Errors()) reported.push_back(e.ToString());
        EXPECT_EQ(reported, c.reported) << c.name;
    }
}

}  // namespace
