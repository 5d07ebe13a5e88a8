/*
 * Checks the two singleton bases: Singleton, which makes a plain object, and MonoSingleton, which
 * lives as a component on a scene object. The small classes in Game each stand for one situation,
 * such as a private constructor, a public one, or one that needs arguments. The tests read
 * Instance() repeatedly and look at when an instance is made, kept, refused or replaced.
 */
#include "framework/Manager/MonoSingleton.h"
#include "framework/Manager/Singleton.h"
#include "tests/fixtures/TestWorld.h"

namespace Game {

class Counted : public ZOLVEK::Manager::Singleton<Counted> {
    // The constructor is private, so the base needs friendship to call it.
    friend class ZOLVEK::Manager::Singleton<Counted>;
    Counted() { ++constructed; }

public:
    static inline int constructed = 0;
};

class PublicConstructor : public ZOLVEK::Manager::Singleton<PublicConstructor> {
public:
    PublicConstructor() = default;
};

class OnlyWithArguments : public ZOLVEK::Manager::Singleton<OnlyWithArguments> {
public:
    explicit OnlyWithArguments(int) {}
};

class Service : public ZOLVEK::Manager::MonoSingleton<Service> {
public:
    int createdSteps = 0;

protected:
    // Runs the base step first and then counts, so a test can see whether the subclass part still
    // runs when the object is a duplicate.
    void OnCreated() override {
        MonoSingleton::OnCreated();
        ++createdSteps;
    }
};

}  // namespace Game

namespace {

class SingletonTest : public TestWorld {};

TEST_F(SingletonTest, PlainSingletonIsMadeOnceAndGoneWithTheWorld) {
    // The counter is static and is not tied to one instance, so it is zeroed here to be
    // independent of earlier tests.
    Game::Counted::constructed = 0;
    Game::Counted* first = Game::Counted::Instance();
    EXPECT_EQ(Game::Counted::Instance(), first);
    EXPECT_EQ(Game::Counted::constructed, 1);
    bt::Statics::ResetAll();
    Game::Counted::Instance();
    // The new instance is recognised by the count and not by its address, since the memory of the
    // old one may be reused.
    EXPECT_EQ(Game::Counted::constructed, 2);
}

TEST_F(SingletonTest, ATypeWithoutAHiddenParameterlessConstructorFailsOnEveryRead) {
    EXPECT_EQ(Game::PublicConstructor::Instance(), nullptr);
    EXPECT_EQ(Game::PublicConstructor::Instance(), nullptr);
    EXPECT_EQ(Game::OnlyWithArguments::Instance(), nullptr);
    // The failure is reported anew on each read: three reads, three lines. Index 2 therefore
    // belongs to OnlyWithArguments.
    ASSERT_EQ(log.Lines().size(), 3u);
    EXPECT_EQ(log.Lines()[0].text, "Game::PublicConstructorNo NonPublic constructor without 0 parameter");
    EXPECT_EQ(log.Lines()[2].text, "Game::OnlyWithArgumentsNo NonPublic constructor without 0 parameter");
    EXPECT_EQ(log.Lines()[0].level, bt::LogLevel::Error);
}

TEST_F(SingletonTest, MonoSingletonIsCreatedOnANamedObjectThatSurvivesLevelChanges) {
    Game::Service* service = Game::Service::Instance();
    ASSERT_NE(service, nullptr);
    // The object is named after the class in square brackets, without the namespace.
    bt::GameObject* object = world.Find("[Service]");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetComponent<Game::Service>(), service);
    EXPECT_TRUE(object->SurvivesLevelChange());
    world.ClearLevel();
    EXPECT_EQ(Game::Service::Instance(), service);
}

TEST_F(SingletonTest, ASecondMonoSingletonDestroysItsOwnObjectAndTheFirstStays) {
    Game::Service* first = Game::Service::Instance();
    bt::GameObject& other = world.CreateObject("Other");
    auto& second = other.AddComponent<Game::Service>();
    EXPECT_EQ(second.createdSteps, 1) << "the subclass step still runs after the base step";
    // The duplicate's object is still there right after AddComponent and goes during the next
    // frame, so a frame has to pass before the lookup. Neither `other` nor `second` may be used
    // after it.
    RunFrames(1);
    EXPECT_EQ(world.Find("Other"), nullptr);
    EXPECT_EQ(Game::Service::Instance(), first);
}

TEST_F(SingletonTest, ADestroyedMonoSingletonIsReplacedOnTheNextRead) {
    Game::Service* first = Game::Service::Instance();
    world.DestroyImmediate(first->GetGameObject());
    Game::Service* second = Game::Service::Instance();
    ASSERT_NE(second, nullptr);
    // Looks the object up by name instead of comparing with `first`, which points to a destroyed
    // component.
    EXPECT_EQ(world.Find("[Service]"), &second->GetGameObject());
}

}  // namespace
