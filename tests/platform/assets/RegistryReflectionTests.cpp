/*
 * Uses registered type descriptions to cast, visit, read, write and copy objects whose classes are
 * known only at run time. The fixture registers the types below before each test, and the tests
 * then reach them through bt::TypeInfo with a plain object pointer and JSON. Puppy types with a
 * shifted base check that the pointer is adjusted for each level of inheritance, while one struct
 * with many kinds of field checks conversion to JSON and back. Reading reports its complaints to a
 * CollectingReader, so a test can compare the failures as text. Handles to scene objects are
 * tested in the world that TestWorld provides.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/assets/TypeRegistry.h"
#include "tests/fixtures/TestWorld.h"

namespace {

// Dog sits behind Tag inside Puppy, so seeing a Puppy as a Dog moves the pointer.
struct Tag {
    // The default of 7 is a marker: the field is not registered, so reads and copies through
    // ReflPuppy must leave it as it is.
    int tag = 7;
};
struct ReflAnimal {
    int legs = 4;
    std::string name = "animal";
};
struct ReflDog : ReflAnimal {
    float speed = 1;
};
struct ReflPuppy : Tag, ReflDog {
    bool sleepy = true;
};
// Registered but unrelated to the animals, as the target of a cast that must give null.
struct ReflStone {
    int weight = 0;
};

enum class Mood { Calm, Angry };

// An element of a list of records, so that an error inside a record has to be reported through the
// outer field as well.
struct ReflInner {
    int count = 0;
    std::string label;
};

// Gathers the field kinds that the reading and round-trip tests go through. A kind added here
// takes part only once it is registered below, and the round trip proves something for it only if
// its value differs from the default.
struct ReflEverything {
    bool flag = false;
    int whole = 0;
    float number = 0;
    std::string text;
    bt::Vector2 v2;
    bt::Vector3 v3;
    bt::Vector4 v4;
    bt::Quaternion turn;
    bt::Color tint;
    Mood mood = Mood::Calm;
    std::vector<int> list;
    std::vector<ReflInner> inners;
    bt::TemplateRef prefab;
    bt::Handle<bt::GameObject> target;
};

class ReflBody : public bt::Component {};

// Puts a plain value, a component handle and a scene object handle side by side, since only the
// component handle can be filled by assignComponent.
class ReflHolder : public bt::Component {
public:
    int plain = 0;
    bt::Handle<ReflBody> body;
    bt::Handle<bt::GameObject> owner;
};

void RegisterReflectionTypes() {
    bt::EnumInfo<Mood>::Register("Mood", {{"Calm", Mood::Calm}, {"Angry", Mood::Angry}});
    bt::TypeRegistry& types = bt::TypeRegistry::Global();
    types.Add<ReflAnimal>().Field("legs", &ReflAnimal::legs).Field("name", &ReflAnimal::name);
    types.Add<ReflDog>().Base<ReflAnimal>().Field("speed", &ReflDog::speed);
    // Only ReflDog is named as a base. Tag stays unknown to the registry, which the tests of
    // reading and copying rely on.
    types.Add<ReflPuppy>().Base<ReflDog>().Field("sleepy", &ReflPuppy::sleepy);
    types.Add<ReflStone>().Field("weight", &ReflStone::weight);
    types.Add<ReflInner>().Field("count", &ReflInner::count).Field("label", &ReflInner::label);
    types.Add<ReflEverything>()
        .Field("flag", &ReflEverything::flag)
        .Field("whole", &ReflEverything::whole)
        .Field("number", &ReflEverything::number)
        .Field("text", &ReflEverything::text)
        .Field("v2", &ReflEverything::v2)
        .Field("v3", &ReflEverything::v3)
        .Field("v4", &ReflEverything::v4)
        .Field("turn", &ReflEverything::turn)
        .Field("tint", &ReflEverything::tint)
        .Field("mood", &ReflEverything::mood)
        .Field("list", &ReflEverything::list)
        .Field("inners", &ReflEverything::inners)
        .Field("prefab", &ReflEverything::prefab)
        .Field("target", &ReflEverything::target);
    types.Add<ReflBody>();
    types.Add<ReflHolder>()
        .Field("plain", &ReflHolder::plain)
        .Field("body", &ReflHolder::body)
        .Field("owner", &ReflHolder::owner);
}

// The type must be registered beforehand, because the lookup result is dereferenced directly.
const bt::TypeInfo& ReflInfo(const std::type_info& type) { return *bt::TypeRegistry::Global().Of(type); }

// Collects what a read complains about; data files here hold no references or templates.
class CollectingReader final : public bt::FieldReader {
public:
    void Fail(std::string message) override { failures.push_back(std::move(message)); }
    // Counts a reference as a failure, so a test that expects no failures also proves that no
    // reference turned up.
    void Reference(std::string path, std::string) override {
        failures.push_back("reference " + path);
    }
    std::shared_ptr<const bt::Template> LoadTemplate(std::string_view) override { return nullptr; }

    std::vector<std::string> failures;
};

class RegistryReflectionTest : public TestWorld {
protected:
    void SetUp() override { RegisterReflectionTypes(); }
};

TEST_F(RegistryReflectionTest, CastToFollowsTheBaseChainAndMovesThePointerToEachBase) {
    ReflPuppy puppy;
    void* object = &puppy;
    // Guards the test itself: if both addresses were equal, a cast that forgot to move the pointer
    // would pass unnoticed.
    ASSERT_NE(static_cast<void*>(static_cast<ReflDog*>(&puppy)), object) << "the fixture must shift the base";

    const bt::TypeInfo& puppyType = ReflInfo(typeid(ReflPuppy));
    struct Case {
        const char* target;
        void* expected;
    };
    // The expected addresses come from the compiler's own static_cast, against which the run-time
    // walk from ReflPuppy through ReflDog to ReflAnimal is measured.
    const Case cases[] = {
        {"ReflPuppy", object},
        {"ReflDog", static_cast<ReflDog*>(&puppy)},
        {"ReflAnimal", static_cast<ReflAnimal*>(&puppy)},
        {"ReflStone", nullptr},
    };
    for (const Case& c : cases) {
        const bt::TypeInfo* target = bt::TypeRegistry::Global().Find(c.target);
        ASSERT_NE(target, nullptr) << c.target;
        EXPECT_EQ(puppyType.CastTo(object, *target), c.expected) << c.target;
    }
    EXPECT_EQ(ReflInfo(typeid(ReflDog)).CastTo(static_cast<ReflDog*>(&puppy), puppyType), nullptr)
        << "a base is never turned into a derived class";
    // Null must stay null. Adding the offset of the ReflDog part to it would give a small nonzero
    // address that looks like an object.
    EXPECT_EQ(puppyType.CastTo(nullptr, ReflInfo(typeid(ReflAnimal))), nullptr);
}

TEST_F(RegistryReflectionTest, VisitFieldsGivesBaseFieldsFirstEachWithItsOwnOwner) {
    ReflPuppy puppy;
    std::vector<std::string> names;
    std::vector<void*> owners;
    ReflInfo(typeid(ReflPuppy)).VisitFields(&puppy, [&](const bt::FieldDescriptor& field, void* owner) {
        names.push_back(field.name);
        owners.push_back(owner);
    });
    EXPECT_EQ(names, (std::vector<std::string>{"legs", "name", "speed", "sleepy"}));
    // A member pointer is valid only on the class that declares it, so each field has to come with
    // the matching part of the puppy: legs and name with the ReflAnimal part, speed with the
    // ReflDog part and sleepy with the whole object.
    void* animal = static_cast<ReflAnimal*>(&puppy);
    void* dog = static_cast<ReflDog*>(&puppy);
    EXPECT_EQ(owners, (std::vector<void*>{animal, animal, dog, &puppy}));
}

TEST_F(RegistryReflectionTest, ReadFieldsFillsInheritedFieldsAndKeepsTheOnesLeftOut) {
    ReflPuppy puppy;
    CollectingReader reader;
    // Names a field of each of the three levels and leaves out legs, which must keep its default
    // of 4.
    const auto json = nlohmann::json::parse(R"({"name": "rex", "speed": 2.5, "sleepy": false})");
    EXPECT_TRUE(ReflInfo(typeid(ReflPuppy)).ReadFields(&puppy, json, reader));
    EXPECT_TRUE(reader.failures.empty());
    EXPECT_EQ(puppy.name, "rex");
    EXPECT_FLOAT_EQ(puppy.speed, 2.5f);
    EXPECT_FALSE(puppy.sleepy);
    EXPECT_EQ(puppy.legs, 4);
    EXPECT_EQ(puppy.tag, 7) << "the unregistered base is not touched";
}

TEST_F(RegistryReflectionTest, ReadFieldsReportsBadValuesByFieldAndStillReadsTheRest) {
    struct Case {
        const char* json;
        const char* failure;
    };
    // Each case pairs one mistake with a good value for text, and "kept" must arrive despite the
    // mistake. An error inside a list element carries the outer field's name in front: {"count":
    // "x"} in inners gives "inners: count: ...".
    const Case cases[] = {
        {R"({"whole": "three", "text": "kept"})", "whole: expected a whole number, got \"three\""},
        {R"({"colour": [1, 0, 0], "text": "kept"})", "unknown field \"colour\" of ReflEverything"},
        {R"({"inners": [{"count": "x"}], "text": "kept"})", "inners: count: expected a whole number, got \"x\""},
        {R"({"inners": [{"size": 1}], "text": "kept"})", "inners: unknown field \"size\" of ReflInner"},
        {R"({"mood": "Sleepy", "text": "kept"})", "mood: expected one of Calm Angry, got \"Sleepy\""},
    };
    for (const Case& c : cases) {
        // A new target and reader for each case, so neither a value nor a failure from the case
        // before can satisfy the checks.
        ReflEverything target;
        CollectingReader reader;
        EXPECT_FALSE(ReflInfo(typeid(ReflEverything)).ReadFields(&target, nlohmann::json::parse(c.json), reader))
            << c.json;
        EXPECT_EQ(reader.failures, std::vector<std::string>{c.failure}) << c.json;
        EXPECT_EQ(target.text, "kept") << c.json;
    }
    ReflEverything target;
    CollectingReader reader;
    // The wrong kind of JSON at the top gives a single message about the whole value, not one for
    // each field.
    EXPECT_FALSE(ReflInfo(typeid(ReflEverything)).ReadFields(&target, nlohmann::json::array(), reader));
    EXPECT_EQ(reader.failures, std::vector<std::string>{"expected an object of ReflEverything fields, got []"});
}

TEST_F(RegistryReflectionTest, WrittenFieldsReadBackToTheSameValues) {
    ReflEverything original;
    original.flag = true;
    original.whole = -12;
    // Fractions such as 0.25 and 0.5 are exact in binary, so they do not lose digits on the way
    // through text.
    original.number = 0.25f;
    // The accented letter takes two bytes in UTF-8. The JSON library's dump throws on invalid
    // UTF-8, so this source has to be saved in that encoding.
    original.text = "héllo";
    original.v2 = {1, 2};
    original.v3 = {3, 4, 5};
    original.v4 = {6, 7, 8, 9};
    original.turn = bt::Quaternion::Euler(10, 20, 30);
    original.tint = {0.5f, 0.25f, 1, 0.75f};
    original.mood = Mood::Angry;
    original.list = {3, 1, 2};
    original.inners = {{1, "one"}, {2, "two"}};

    const bt::TypeInfo& type = ReflInfo(typeid(ReflEverything));
    const nlohmann::json written = type.WriteFields(&original);
    EXPECT_EQ(written["mood"], "Angry") << "enums are written by name";
    EXPECT_EQ(written["v3"], nlohmann::json::parse("[3, 4, 5]"));
    EXPECT_EQ(written["inners"][1], nlohmann::json::parse(R"({"count": 2, "label": "two"})"));
    // An unset template or handle is written as null, and the read further down must accept that
    // null without a failure.
    EXPECT_TRUE(written["prefab"].is_null());
    EXPECT_TRUE(written["target"].is_null());

    ReflEverything copy;
    CollectingReader reader;
    // Goes through dump and parse so that the values pass through real JSON text, as they would in
    // a data file, and not just through the json object in memory.
    EXPECT_TRUE(type.ReadFields(&copy, nlohmann::json::parse(written.dump()), reader));
    EXPECT_TRUE(reader.failures.empty()) << reader.failures.front();
    EXPECT_EQ(copy.flag, original.flag);
    EXPECT_EQ(copy.whole, original.whole);
    EXPECT_FLOAT_EQ(copy.number, original.number);
    EXPECT_EQ(copy.text, original.text);
    EXPECT_FLOAT_EQ(copy.v2.y, 2);
    EXPECT_TRUE(bt::ApproxEqual(copy.v3, original.v3));
    EXPECT_FLOAT_EQ(copy.v4.w, 9);
    EXPECT_TRUE(bt::ApproxEqual(copy.turn, original.turn));
    EXPECT_TRUE(bt::ApproxEqual(copy.tint, original.tint));
    EXPECT_EQ(copy.mood, Mood::Angry);
    EXPECT_EQ(copy.list, original.list);
    // Stops the test on a wrong size, as the next lines index the list.
    ASSERT_EQ(copy.inners.size(), 2u);
    EXPECT_EQ(copy.inners[1].count, 2);
    EXPECT_EQ(copy.inners[1].label, "two");
}

TEST_F(RegistryReflectionTest, ReferencesAreWrittenAsPathsFromTheSceneRoots) {
    bt::GameObject& root = world.CreateObject("Road");
    bt::GameObject& child = world.CreateObject("Toll", &root.GetTransform());
    ReflBody& body = child.AddComponent<ReflBody>();
    ReflHolder& holder = root.AddComponent<ReflHolder>();
    holder.owner = &child;
    holder.body = &body;

    // A component is handed over as a bt::Component pointer, while the plain structs above are
    // handed over by their own type.
    const nlohmann::json written = ReflInfo(typeid(ReflHolder)).WriteFields(static_cast<bt::Component*>(&holder));
    // The leading slash marks a path that starts at the scene roots. A handle to a component adds
    // the registered type name after "#".
    EXPECT_EQ(written["owner"], nlohmann::json::parse(R"({"ref": "/Road/Toll"})"));
    EXPECT_EQ(written["body"], nlohmann::json::parse(R"({"ref": "/Road/Toll#ReflBody"})"));

    // Destroys the body along with its owner, so both handles in the holder lose their target and
    // must be written as null, not as a path to something gone. The references child and body must
    // not be used after this.
    world.DestroyImmediate(child);
    const nlohmann::json afterDestroy = ReflInfo(typeid(ReflHolder)).WriteFields(static_cast<bt::Component*>(&holder));
    EXPECT_TRUE(afterDestroy["owner"].is_null());
    EXPECT_TRUE(afterDestroy["body"].is_null());
}

TEST_F(RegistryReflectionTest, AssignComponentTakesTheSourcesComponentOrEmptiesTheField) {
    const bt::TypeInfo& type = ReflInfo(typeid(ReflHolder));
    EXPECT_FALSE(type.FindField("plain")->assignComponent);
    EXPECT_FALSE(type.FindField("owner")->assignComponent) << "a scene object is not a component";
    // Present only for a handle to a component. It searches the given object for a component of
    // the handle's type and stores what it finds.
    const auto& assign = type.FindField("body")->assignComponent;
    ASSERT_TRUE(assign);

    bt::GameObject& withBody = world.CreateObject("WithBody");
    ReflBody& body = withBody.AddComponent<ReflBody>();
    bt::GameObject& bare = world.CreateObject("Bare");
    ReflHolder& holder = bare.AddComponent<ReflHolder>();
    bt::Component* owner = &holder;

    EXPECT_TRUE(assign(owner, withBody));
    EXPECT_EQ(holder.body.Get(), &body);
    // Has to follow the successful assignment: the field is set at this point, so finding it empty
    // afterwards shows that a source without a ReflBody clears it and does not leave the old
    // value.
    EXPECT_FALSE(assign(owner, bare));
    EXPECT_FALSE(holder.body.IsSet());
}

TEST_F(RegistryReflectionTest, CopyFieldsCopiesInheritedFieldsThroughShiftedBases) {
    // Maps each object to itself. ReflPuppy has no handles, so the copy needs no real mapping.
    struct NoRemap final : bt::ObjectRemap {
        bt::Object* Map(bt::Object* original) const override { return original; }
    };
    ReflPuppy from;
    from.legs = 3;
    from.name = "tripod";
    from.speed = 4;
    from.sleepy = false;
    // Differs from the default of 7, so a copy of the whole struct would show up in the target.
    from.tag = 99;
    ReflPuppy to;
    ReflInfo(typeid(ReflPuppy)).CopyFields(&from, &to, NoRemap{});
    EXPECT_EQ(to.legs, 3);
    EXPECT_EQ(to.name, "tripod");
    EXPECT_FLOAT_EQ(to.speed, 4);
    EXPECT_FALSE(to.sleepy);
    EXPECT_EQ(to.tag, 7) << "only registered fields are copied";
}

TEST_F(RegistryReflectionTest, EnumEntriesKeepTheMarkersOfTheirDeclaration) {
    enum class Weather { Sun, Rain };
    // Only Rain is given a marker, a name with a value of 5. The value is stored as an int, and
    // std::any_cast throws if it is asked for another type.
    bt::EnumInfo<Weather>::Register("Weather", {{"Sun", Weather::Sun}, {"Rain", Weather::Rain, {{"Note", 5}}}});
    EXPECT_TRUE(bt::EnumInfo<Weather>::Find(Weather::Sun)->markers.empty());
    const auto& markers = bt::EnumInfo<Weather>::Find(Weather::Rain)->markers;
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_EQ(std::any_cast<int>(markers[0].value), 5);
    // A scoped enum can hold any int, so 7 is a valid Weather value without an entry. Find answers
    // null for it, and callers have to check before using the result.
    EXPECT_EQ(bt::EnumInfo<Weather>::Find(static_cast<Weather>(7)), nullptr);
}

}  // namespace
