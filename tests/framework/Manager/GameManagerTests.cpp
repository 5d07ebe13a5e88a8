/*
 * Checks how GameManager boots, switches state and names containers. A fake UI layer is installed
 * through a provider function before the first Instance() call, because that call runs the boot,
 * which asks the UI for its rectangles. Tests then read the recorded events, the log lines and the
 * rectangles. The switching tests boot first and clear both records, so they see only what their
 * own switches cause.
 */
#include "framework/Manager/GameManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/Manager/IUserInterface.h"
#include "platform/ui/RectLayout.h"
#include "tests/fixtures/TestWorld.h"

namespace {

using ZOLVEK::Manager::GameManager;
using ZOLVEK::Manager::GameState;
using ZOLVEK::Manager::IUserInterface;
using Events = std::vector<std::string>;

// Both lines are compared whole by LineIndex, colour tags included.
constexpr const char* NothingToLoad = "<color=#FF0000>无加载项</color>";
constexpr const char* Adapting = "<color=#00FF00>UI进行适配屏幕</color>";

// Stands in for the UI layer: writes down what the boot asks of it.
class FakeUserInterface final : public IUserInterface {
public:
    explicit FakeUserInterface(Events& events) : events(events) {}
    // Records the call before running the hook, which lets a test look at the world in the middle
    // of the boot.
    void Initialize() override {
        events.push_back("Initialize");
        if (onInitialize) onInitialize();
    }
    std::vector<bt::Handle<bt::RectLayout>> MatchableColleation() override {
        events.push_back("MatchableColleation");
        return rects;
    }
    void RegistAfterUIIInitAction(std::function<void()>) override {}

    std::vector<bt::Handle<bt::RectLayout>> rects;
    std::function<void()> onInitialize;

private:
    Events& events;
};

class GameManagerTest : public TestWorld {
protected:
    void SetUp() override {
        // The provider captures this fixture, so TearDown has to take it away before the fixture
        // is destroyed.
        ZOLVEK::Manager::SetUserInterface([this] { return &ui; });
    }
    void TearDown() override { ZOLVEK::Manager::SetUserInterface(nullptr); }

    GameManager& Boot(int width = 1080, int height = 1920) {
        // The size must be set before Instance(), since the boot decides from it whether to adapt
        // the UI.
        world.GetScreen().SetSize(width, height);
        return *GameManager::Instance();
    }
    bt::RectLayout& AddRect(const char* name, bt::Vector3 scale, bt::Vector2 position) {
        auto& rect = world.CreateObject(name).AddComponent<bt::RectLayout>();
        rect.GetTransform().SetLocalScale(scale);
        rect.SetAnchoredPosition(position);
        // Stored as a handle and not a pointer, so an object may be destroyed before the boot
        // while its entry stays in the list.
        ui.rects.emplace_back(&rect);
        return rect;
    }
    // Gives the index of the first line equal to text, or -1 if there is none. Tests use it both
    // for presence and for order.
    int LineIndex(const std::string& text) const {
        for (size_t i = 0; i < log.Lines().size(); ++i)
            if (log.Lines()[i].text == text) return static_cast<int>(i);
        return -1;
    }

    // Must stay above ui, which is built with a reference to it.
    Events events;
    FakeUserInterface ui{events};
};

TEST_F(GameManagerTest, BootSetsTheFrameRateThenBuildsTheUIThenLoadsThenAdapts) {
    // Both start at values the checks below reject, so the test also fails if Initialize is never
    // called.
    int frameRateAtInitialize = 0;
    bool loadedBeforeInitialize = true;
    ui.onInitialize = [&] {
        frameRateAtInitialize = world.GetClock().TargetFrameRate();
        loadedBeforeInitialize = log.Contains("无加载项");
    };
    Boot(1536, 2048);
    EXPECT_EQ(world.GetClock().TargetFrameRate(), 60);
    EXPECT_EQ(frameRateAtInitialize, 60);
    EXPECT_FALSE(loadedBeforeInitialize);
    EXPECT_EQ(events, Events({"Initialize", "MatchableColleation"}));
    const int loaded = LineIndex(NothingToLoad);
    // Has to stop the test here: with loaded at -1, the order check below would pass for an
    // adapting line at any index.
    ASSERT_GE(loaded, 0);
    EXPECT_GT(LineIndex(Adapting), loaded);
}

TEST_F(GameManagerTest, BootWithoutAUserInterfaceWarnsAndGoesOn) {
    // Undoes what the base SetUp installed, before the boot asks for it.
    ZOLVEK::Manager::SetUserInterface(nullptr);
    Boot(1536, 2048);
    EXPECT_EQ(log.Count(bt::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("no user interface"));
    EXPECT_GE(LineIndex(NothingToLoad), 0);
    EXPECT_GE(LineIndex(Adapting), 0);
}

// The name also becomes the suffix of the generated test, so it must be unique and hold only
// characters GoogleTest accepts there.
struct AdaptCase {
    const char* name;
    int width;
    int height;
    bool adapts;
};

class GameManagerAdaptTest : public GameManagerTest, public ::testing::WithParamInterface<AdaptCase> {};

// On an adapting screen Coins goes from scale (2, 0.5) to (1.6, 0.4) and from y 12.5 to -57.5,
// while x stays -40. The scale is multiplied and not set to 0.8, and the drop is a fixed 70
// whatever the rectangle's own scale.
TEST_P(GameManagerAdaptTest, ShrinksAndLowersTheMatchableRectanglesOnlyOnTabletAndAdsScreens) {
    bt::RectLayout& title = AddRect("Title", {1, 1, 1}, {0, 300});
    bt::RectLayout& coins = AddRect("Coins", {2, 0.5f, 1}, {-40, 12.5f});
    // A rectangle gone before the boot is passed over.
    bt::RectLayout& gone = AddRect("Gone", {1, 1, 1}, {0, 0});
    // Its handle stays in ui.rects, so the boot meets an entry whose object no longer exists.
    world.DestroyImmediate(gone.GetGameObject());

    Boot(GetParam().width, GetParam().height);

    // A factor of 1 and a drop of 0 mean the rectangle must come through the boot unchanged.
    const float scale = GetParam().adapts ? 0.8f : 1.0f;
    const float drop = GetParam().adapts ? 70.0f : 0.0f;
    EXPECT_FLOAT_EQ(title.GetTransform().LocalScale().x, scale);
    EXPECT_FLOAT_EQ(title.GetTransform().LocalScale().z, scale);
    EXPECT_FLOAT_EQ(coins.GetTransform().LocalScale().x, 2 * scale);
    EXPECT_FLOAT_EQ(coins.GetTransform().LocalScale().y, 0.5f * scale);
    EXPECT_FLOAT_EQ(title.AnchoredPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(title.AnchoredPosition().y, 300.0f - drop);
    EXPECT_FLOAT_EQ(coins.AnchoredPosition().x, -40.0f);
    EXPECT_FLOAT_EQ(coins.AnchoredPosition().y, 12.5f - drop);
    EXPECT_EQ(LineIndex(Adapting) >= 0, GetParam().adapts);
    EXPECT_EQ(log.Count(bt::LogLevel::Error), 0);
}

// Height over width is 1.33 and 1.25 for the two adapting screens and 1.78 to 2.22 for the tall
// ones. Landscape, at 0.75, lies below them all and is not adapted either, so a plain upper limit
// on the ratio would not pass.
INSTANTIATE_TEST_SUITE_P(
    Screens, GameManagerAdaptTest,
    ::testing::Values(AdaptCase{"iPad", 1536, 2048, true}, AdaptCase{"Ads", 800, 1000, true},
                      AdaptCase{"Normal", 1080, 1920, false}, AdaptCase{"AndroidNarrow", 1080, 2160, false},
                      AdaptCase{"iPhoneX", 1080, 2340, false}, AdaptCase{"SuperNarrow", 1080, 2400, false},
                      AdaptCase{"Landscape", 2048, 1536, false}),
    [](const auto& info) { return std::string(info.param.name); });

class GameManagerSwitchTest : public GameManagerTest {
protected:
    void SetUp() override {
        // The base installs the fake UI and must run before Boot. Clearing afterwards removes the
        // boot's own events and log lines.
        GameManagerTest::SetUp();
        manager = &Boot();
        events.clear();
        log.Clear();
    }
    // A listener known by its name, so it can be removed again.
    GameManager::StateAction Listener(const std::string& name, int slot) {
        // The key is this fixture plus slot, not the closure: a second call with the same slot
        // builds a new closure that still matches for removal.
        return GameManager::StateAction::Keyed(
            this, [this, name] { events.push_back(name); }, slot);
    }

    GameManager* manager = nullptr;
};

TEST_F(GameManagerSwitchTest, ListenersOfTheNewStateRunWhileTheOldStateHolds) {
    EXPECT_EQ(manager->state, GameState::None);
    EXPECT_EQ(static_cast<int>(manager->lastState()), 0);
    GameState seenState{}, seenLast{};
    // Runs inside the second Switch, before the state moves: it sees Ready with None behind it,
    // and after the call the pair is Complete and Ready. The captured locals outlive both
    // switches.
    manager->RegistStateAction(GameState::Complete, GameManager::StateAction::Keyed(this, [&] {
                                   seenState = manager->state;
                                   seenLast = manager->lastState();
                               }));
    manager->Switch(GameState::Ready);
    manager->Switch(GameState::Complete);
    EXPECT_EQ(seenState, GameState::Ready);
    EXPECT_EQ(seenLast, GameState::None);
    EXPECT_EQ(manager->state, GameState::Complete);
    EXPECT_EQ(manager->lastState(), GameState::Ready);
}

TEST_F(GameManagerSwitchTest, EveryRealSwitchLogsTheNewStateAndSwitchingToTheCurrentOneDoesNothing) {
    // Registered for the state the manager is already in, so a switch to None that wrongly ran
    // listeners would show in events.
    manager->RegistStateAction(GameState::None, Listener("None", 0));
    manager->RegistStateAction(GameState::Playing, Listener("Playing", 1));
    manager->Switch(GameState::None);
    manager->Switch(GameState::Playing);
    manager->Switch(GameState::Playing);
    EXPECT_EQ(events, Events({"Playing"}));
    EXPECT_EQ(manager->lastState(), GameState::None);
    // Three calls, one line: only the switch from None to Playing was a real one.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, bt::LogLevel::Info);
    EXPECT_EQ(log.Lines()[0].text, "<color=#FF00FF>游戏状态：切换Playing</color>");
    manager->Switch(GameState::Fail);
    EXPECT_EQ(log.Lines().back().text, "<color=#FF00FF>游戏状态：切换Fail</color>");
}

TEST_F(GameManagerSwitchTest, ListenersRunInRegistrationOrderAndARemovalTakesTheLatestRegistration) {
    manager->RegistStateAction(GameState::Playing, Listener("A", 0));
    manager->RegistStateAction(GameState::Playing, Listener("B", 1));
    manager->RegistStateAction(GameState::Playing, Listener("A", 0));
    manager->RegistStateAction(GameState::Complete, Listener("C", 2));
    // The list is A, B, A. Taking the last A leaves A, B; taking the first would leave B, A, which
    // the check below tells apart.
    manager->RemoveStateAction(GameState::Playing, Listener("A", 0));
    // B is registered for Playing and not for Pause, so this removes nothing, and neither does the
    // unknown listener after it.
    manager->RemoveStateAction(GameState::Pause, Listener("B", 1));
    manager->RemoveStateAction(GameState::Playing, Listener("never registered", 9));
    manager->Switch(GameState::Playing);
    EXPECT_EQ(events, Events({"A", "B"}));

    manager->RemoveStateAction(GameState::Complete, Listener("C", 2));
    manager->Switch(GameState::Complete);
    EXPECT_EQ(events, Events({"A", "B"})) << "an emptied entry calls nothing";
}

TEST_F(GameManagerSwitchTest, AListenerThatSwitchesOnIsOvertakenByTheSwitchThatCalledIt) {
    // The outer switch lands after its listeners, so it has the last word and comes from the
    // state the inner one left.
    manager->RegistStateAction(GameState::Fail, GameManager::StateAction::Keyed(
                                                    this, [this] { manager->Switch(GameState::Pause); }));
    // Starting from None, the listener's inner switch sets Pause first. The outer one then records
    // Pause as the last state and lands on Fail.
    manager->Switch(GameState::Fail);
    EXPECT_EQ(manager->state, GameState::Fail);
    EXPECT_EQ(manager->lastState(), GameState::Pause);
}

class GameManagerContainerIdTest : public TestWorld {
protected:
    // An empty component, there because GetContainerID takes a component and not an object.
    class Holder final : public bt::Component {};

    bt::Component& Under(bt::GameObject* parent, const char* name) {
        // A null parent makes the object a root.
        bt::GameObject& object = world.CreateObject(name, parent ? &parent->GetTransform() : nullptr);
        return object.AddComponent<Holder>();
    }
};

TEST_F(GameManagerContainerIdTest, IsTheLevelFollowedByTheNamesUpToButNotIncludingTheRoot) {
    world.Settings().SetInt("Level", 2);
    bt::Component& root = Under(nullptr, "Level2");
    bt::Component& factory = Under(&root.GetGameObject(), "Factory");
    bt::Component& mixer = Under(&factory.GetGameObject(), "Mixer");
    bt::Component& box = Under(&mixer.GetGameObject(), "Box");
    // The stored level comes first, then the names from the object upwards, joined by underscores.
    // The root's name is left out, so the root itself yields the level alone.
    EXPECT_EQ(GameManager::GetContainerID(box), "2Box_Mixer_Factory");
    EXPECT_EQ(GameManager::GetContainerID(factory), "2Factory");
    EXPECT_EQ(GameManager::GetContainerID(root), "2");
}

}  // namespace
